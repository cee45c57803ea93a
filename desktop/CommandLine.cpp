#include "desktop/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace desktop {

namespace {

bool readCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= 0;
}

bool readSkill(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= 0 && out <= 1;
}

bool endsWithPng(const std::string& file) {
    if (file.size() <= 4) return false;
    std::string extension = file.substr(file.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".png";
}

Screenshot readScreenshot(const std::string& text) {
    size_t colon = text.find(':');
    Screenshot shot;
    if (colon == std::string::npos || !readCount(text.substr(0, colon), shot.frame) ||
        !endsWithPng(text.substr(colon + 1)))
        throw UsageError("--screenshot: expected FRAME:FILE.png, got \"" + text + "\"");
    shot.file = text.substr(colon + 1);
    return shot;
}

CommandLine::Command readCommand(const std::string& word) {
    if (word == "run") return CommandLine::Command::Run;
    if (word == "play") return CommandLine::Command::Play;
    if (word == "inspect") return CommandLine::Command::Inspect;
    if (word == "demo") return CommandLine::Command::Demo;
    if (word == "help" || word == "--help" || word == "-h") return CommandLine::Command::Help;
    throw UsageError("unknown command \"" + word + "\" (commands: run, play, inspect, demo; see battle --help)");
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    if (arguments.empty()) throw UsageError("no command given (see battle --help)");
    line.command = readCommand(arguments[0]);
    if (line.command == CommandLine::Command::Help) return line;
    const bool isRun = line.command == CommandLine::Command::Run;
    const bool isDemo = line.command == CommandLine::Command::Demo;
    const bool isPlay = line.command == CommandLine::Command::Play;
    bool skillGiven = false;
    bool framesGiven = false;

    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::string value;
        bool hasValue = false;
        if (option.rfind("--", 0) == 0 && option.find('=') != std::string::npos) {
            value = option.substr(option.find('=') + 1);
            option = option.substr(0, option.find('='));
            hasValue = true;
        }
        auto takeValue = [&]() {
            if (hasValue) return value;
            if (i + 1 >= arguments.size()) throw UsageError(option + ": expected a value");
            return arguments[++i];
        };
        auto onlyForRun = [&]() {
            if (!isRun) throw UsageError(option + " is an option of battle run only");
        };
        auto onlyForRunOrDemo = [&]() {
            if (!isRun && !isDemo) throw UsageError(option + " is an option of battle run and battle demo only");
        };
        if (option == "--help" || option == "-h") {
            line.command = CommandLine::Command::Help;
            return line;
        } else if (option == "--headless" && !hasValue) {
            onlyForRun();
            line.headless = true;
        } else if (option == "--autoplay" && !hasValue) {
            onlyForRun();
            line.autoplay = true;
        } else if (option == "--skill") {
            onlyForRun();
            std::string level = takeValue();
            if (!readSkill(level, line.skill))
                throw UsageError("--skill: expected a level from 0 to 1, got \"" + level + "\"");
            skillGiven = true;
        } else if (option == "--record") {
            if (!isPlay) throw UsageError(option + " is an option of battle play only");
            line.recordFile = takeValue();
            if (line.recordFile.empty()) throw UsageError("--record: expected a file name");
        } else if (option == "--frames") {
            onlyForRunOrDemo();
            std::string count = takeValue();
            if (!readCount(count, line.frameLimit) || line.frameLimit == 0)
                throw UsageError("--frames: expected a positive number of frames, got \"" + count + "\"");
            framesGiven = true;
        } else if (option == "--screenshot") {
            onlyForRunOrDemo();
            line.screenshots.push_back(readScreenshot(takeValue()));
        } else if (option.size() > 1 && option[0] == '-') {
            throw UsageError("unknown option " + option + " (see battle --help)");
        } else if (line.script.empty() && !isDemo) {
            line.script = option;
        } else {
            throw UsageError("one script only, got \"" + line.script + "\" and \"" + option + "\"");
        }
    }
    if (line.script.empty() && !isDemo) throw UsageError("no script given (see battle --help)");
    if (skillGiven && !line.autoplay) throw UsageError("--skill sets the automatic player's level: add --autoplay");
    if (line.autoplay && !framesGiven) line.frameLimit = kAutoplayFrameLimit;
    for (const Screenshot& shot : line.screenshots)
        if (shot.frame >= line.frameLimit)
            throw UsageError("--screenshot " + std::to_string(shot.frame) + ":" + shot.file +
                                        ": the run stops after frame " + std::to_string(line.frameLimit - 1) +
                                        " (--frames " + std::to_string(line.frameLimit) + ")");
    return line;
}

const char* usageText() {
    return "usage:\n"
           "  battle run SCRIPT [--headless] [--autoplay [--skill X]] [--frames N] [--screenshot FRAME:FILE.png]...\n"
           "  battle play SCRIPT [--record FILE.json]\n"
           "  battle inspect SCRIPT\n"
           "  battle demo [--frames N] [--screenshot FRAME:FILE.png]\n"
           "  battle --help\n"
           "\n"
           "SCRIPT is a host script: settings, the entry-point calls a host makes, and input\n"
           "events by frame (frames count from 0 after nativeInit).\n"
           "\n"
           "run      replays the script without a window, at a fixed frame step (the script's\n"
           "         frame_step, else 1/60 s), and prints every host command the battle sends\n"
           "         as one JSON line {\"frame\":N,\"title\":...,\"message\":...}. It ends after\n"
           "         \"endActivity\" or after N frames (default 3600; with --autoplay 216000, a\n"
           "         simulated hour), then calls nativeEnd.\n"
           "  --headless          use SDL's offscreen video and dummy audio drivers\n"
           "  --autoplay          play as a person would: tap the balls in view with a human\n"
           "                      reaction time and some misses, tap the end-of-battle prompt;\n"
           "                      its choices follow the script's seed, so a run repeats\n"
           "  --skill X           the automatic player's level from 0 (slow, often off target)\n"
           "                      to 1 (quick and accurate); default 0.5\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot F:FILE save the picture of frame F as a PNG (repeatable)\n"
           "play     the same in a window, in real time unless the script sets frame_step;\n"
           "         the mouse is the finger. Ends when the window closes or on \"endActivity\".\n"
           "  --record FILE       write the session as a host script (the script's settings\n"
           "                      and calls, the touches by frame, at a fixed frame step) that\n"
           "                      battle run FILE replays to the same host commands\n"
           "inspect  replays the calls, except nativeInit, nativeRender and touches, and prints\n"
           "         the host data as one JSON object: tuning globals, GameData fields and\n"
           "         master-data tables (null for a table never created).\n"
           "demo     plays a small scene of the engine alone (sprites with actions, a\n"
           "         label, a particle burst) offscreen for N frames (default 120);\n"
           "         --screenshot F:FILE saves frame F as a PNG.\n"
           "\n"
           "Exit status: 0 when the run ended as the script says, 1 when a screenshot or the\n"
           "window failed, 2 for a bad script or option.\n";
}

}  // namespace desktop
