/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the rules
 * that tie several options together. The small readers convert one value each; they either return
 * false, so that the caller can word the error, or throw UsageError themselves. Whether an option
 * fits the command is checked inside the loop, which is why the command word has to come first.
 * Rules such as --skill needing --autoplay wait until the loop is over, so those options may stand
 * in either order. The first problem found throws, and no half-filled CommandLine comes back.
 */
#include "desktop/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace desktop {

namespace {

// The whole text must be the number: from_chars skips no spaces and takes no plus sign, so "12x",
// " 12", "+12" and "" all fail, as does a number too large for int. For "-3" the result is false
// although out already holds -3, so out means nothing after a failure.
bool readCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= 0;
}

// As strict as readCount, but negative numbers pass: "-7" is a seed, while "7.5" is not, because
// parsing stops at the point.
bool readSeed(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first '='. The values stay text and are not checked to be numbers here.
Sweep readSweep(const std::string& text) {
    const size_t equals = text.find('=');
    Sweep sweep;
    if (equals != std::string::npos && equals > 0) {
        sweep.setter = text.substr(0, equals);
        // The added comma ends the last value like the others, so the loop needs no case for the
        // tail. "6,8,10," has commas at 1, 3 and 6; the search from 7 finds none and the loop
        // stops.
        std::string values = text.substr(equals + 1) + ",";
        for (size_t start = 0, comma; (comma = values.find(',', start)) != std::string::npos; start = comma + 1)
            sweep.values.push_back(values.substr(start, comma - start));
    }
    // "X=", "X=6," and "X=6,,8" each leave an empty value in the list and are refused as a whole.
    const bool emptyValue = std::any_of(sweep.values.begin(), sweep.values.end(), [](auto& v) { return v.empty(); });
    if (sweep.setter.empty() || sweep.values.empty() || emptyValue)
        throw UsageError("--sweep: expected SETTER=V1,V2,... (e.g. nativeSetTurnTime=6,8,10), got \"" + text + "\"");
    return sweep;
}

// from_chars also reads "nan" and "inf" as doubles. The range test turns both down, since every
// comparison with NaN is false and infinity is above 1.
bool readSkill(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= 0 && out <= 1;
}

// A name must have something before the extension: ".png" alone is refused, "A.PNG" passes.
bool endsWithPng(const std::string& file) {
    if (file.size() <= 4) return false;
    std::string extension = file.substr(file.size() - 4);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".png";
}

Screenshot readScreenshot(const std::string& text) {
    // The first colon ends the frame number, and later ones belong to the file name: "10:a:b.png"
    // is frame 10 of "a:b.png".
    size_t colon = text.find(':');
    Screenshot shot;
    // The missing colon is tested first, so the two substr calls run only with a real position.
    // Frame 0 is valid, being the first frame.
    if (colon == std::string::npos || !readCount(text.substr(0, colon), shot.frame) ||
        !endsWithPng(text.substr(colon + 1)))
        throw UsageError("--screenshot: expected FRAME:FILE.png, got \"" + text + "\"");
    shot.file = text.substr(colon + 1);
    return shot;
}

// Words are matched exactly, case included. The help options are accepted here too, so "battle
// --help" works without a command.
CommandLine::Command readCommand(const std::string& word) {
    if (word == "run") return CommandLine::Command::Run;
    if (word == "play") return CommandLine::Command::Play;
    if (word == "inspect") return CommandLine::Command::Inspect;
    if (word == "demo") return CommandLine::Command::Demo;
    if (word == "simulate") return CommandLine::Command::Simulate;
    if (word == "help" || word == "--help" || word == "-h") return CommandLine::Command::Help;
    throw UsageError("unknown command \"" + word + "\" (commands: run, play, inspect, simulate, demo; see battle --help)");
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    if (arguments.empty()) throw UsageError("no command given (see battle --help)");
    line.command = readCommand(arguments[0]);
    // Help returns at once, so whatever follows it is not read and cannot be an error.
    if (line.command == CommandLine::Command::Help) return line;
    const bool isRun = line.command == CommandLine::Command::Run;
    const bool isDemo = line.command == CommandLine::Command::Demo;
    const bool isPlay = line.command == CommandLine::Command::Play;
    const bool isSimulate = line.command == CommandLine::Command::Simulate;
    // The values alone cannot tell whether an option was given: --frames 3600 equals the default,
    // yet it must keep the longer autoplay limit from being applied.
    bool skillGiven = false;
    bool framesGiven = false;
    bool battlesGiven = false;

    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::string value;
        bool hasValue = false;
        // Only the first '=' splits, so --sweep=nativeSetTurnTime=6,8 keeps
        // "nativeSetTurnTime=6,8" as its value. Arguments without the leading dashes stay whole,
        // so a script's name may contain '='.
        if (option.rfind("--", 0) == 0 && option.find('=') != std::string::npos) {
            value = option.substr(option.find('=') + 1);
            option = option.substr(0, option.find('='));
            hasValue = true;
        }
        // Takes the text after '=', or else the next argument, stepping i past it; a branch must
        // therefore call this once per option. The next argument is taken whatever it looks like:
        // "--record --report" names a file "--report".
        auto takeValue = [&]() {
            if (hasValue) return value;
            if (i + 1 >= arguments.size()) throw UsageError(option + ": expected a value");
            return arguments[++i];
        };
        // The branches call these checks before takeValue, so an option of the wrong command is
        // reported as that and not as a missing value.
        auto onlyForRun = [&]() {
            if (!isRun) throw UsageError(option + " is an option of battle run only");
        };
        auto onlyForRunOrDemo = [&]() {
            if (!isRun && !isDemo) throw UsageError(option + " is an option of battle run and battle demo only");
        };
        auto onlyForSimulate = [&]() {
            if (!isSimulate) throw UsageError(option + " is an option of battle simulate only");
        };
        // Zero is refused because CommandLine gives it a meaning of its own: jobs at 0 stands for
        // one worker per core.
        auto positiveCount = [&](int& out) {
            std::string count = takeValue();
            if (!readCount(count, out) || out == 0)
                throw UsageError(option + ": expected a positive number, got \"" + count + "\"");
        };
        // Tested before any check of the command, so every command accepts it. Arguments before it
        // have been checked already and may have thrown; those after it are ignored.
        if (option == "--help" || option == "-h") {
            line.command = CommandLine::Command::Help;
            return line;
        } else if (option == "--headless" && !hasValue) {
            // A switch written with a value, such as --headless=1, does not get here; it falls
            // through to the unknown option error.
            onlyForRun();
            line.headless = true;
        } else if (option == "--autoplay" && !hasValue) {
            onlyForRun();
            line.autoplay = true;
        } else if (option == "--skill") {
            if (!isRun && !isSimulate) throw UsageError(option + " is an option of battle run and battle simulate only");
            std::string level = takeValue();
            // skill is stored before the later check for autoplay, which is why skillGiven has to
            // be remembered.
            if (!readSkill(level, line.skill))
                throw UsageError("--skill: expected a level from 0 to 1, got \"" + level + "\"");
            skillGiven = true;
        } else if (option == "--record") {
            if (!isRun && !isPlay) throw UsageError(option + " is an option of battle run and battle play only");
            line.recordFile = takeValue();
            // An empty recordFile means no recording, so "--record=" would otherwise be dropped
            // without a word.
            if (line.recordFile.empty()) throw UsageError("--record: expected a file name");
        } else if (option == "--seed") {
            if (!isRun && !isSimulate) throw UsageError(option + " is an option of battle run and battle simulate only");
            std::string seed = takeValue();
            // Parsed into a local so that line.seed stays unset until the number is known to be
            // good; unset means the script's own seed.
            int value = 0;
            if (!readSeed(seed, value)) throw UsageError("--seed: expected a whole number, got \"" + seed + "\"");
            line.seed = value;
        } else if (option == "--report" && !hasValue) {
            onlyForRun();
            line.report = true;
        } else if (option == "--battles") {
            onlyForSimulate();
            positiveCount(line.battles);
            battlesGiven = true;
        } else if (option == "--jobs") {
            onlyForSimulate();
            positiveCount(line.jobs);
        } else if (option == "--sweep") {
            onlyForSimulate();
            // A second --sweep replaces the first, whereas each --screenshot adds one more
            // picture.
            line.sweep = readSweep(takeValue());
        } else if (option == "--csv" && !hasValue) {
            onlyForSimulate();
            line.csv = true;
        } else if (option == "--frames") {
            if (!isRun && !isDemo && !isSimulate)
                throw UsageError(option + " is an option of battle run, battle simulate and battle demo only");
            std::string count = takeValue();
            if (!readCount(count, line.frameLimit) || line.frameLimit == 0)
                throw UsageError("--frames: expected a positive number of frames, got \"" + count + "\"");
            framesGiven = true;
        } else if (option == "--screenshot") {
            onlyForRunOrDemo();
            // The frame cannot be compared with the limit yet, because --frames may still follow.
            line.screenshots.push_back(readScreenshot(takeValue()));
        } else if (option.size() > 1 && option[0] == '-') {
            // A lone "-" is too short to land here and counts as a script name.
            throw UsageError("unknown option " + option + " (see battle --help)");
        } else if (line.script.empty() && !isDemo) {
            line.script = option;
        } else {
            throw UsageError("one script only, got \"" + line.script + "\" and \"" + option + "\"");
        }
    }
    // From here on the checks need the whole line to have been read.
    if (line.script.empty() && !isDemo) throw UsageError("no script given (see battle --help)");
    if (isSimulate) {
        if (!battlesGiven) throw UsageError("battle simulate: --battles N is needed (how many battles to play)");
        // Simulated battles are always autoplayed. Setting this before the checks below lets
        // --skill pass without --autoplay and gives simulate the longer frame limit.
        line.autoplay = true;
    }
    if (skillGiven && !line.autoplay) throw UsageError("--skill sets the automatic player's level: add --autoplay");
    if (line.report && !line.autoplay) throw UsageError("--report tells what an autoplayed battle came to: add --autoplay");
    // battle play is left out on purpose: there the recorded touches come from the window, not
    // from the automatic player.
    if (isRun && !line.recordFile.empty() && !line.autoplay)
        throw UsageError("--record writes down the automatic player's session: add --autoplay");
    // Raises the limit from 3600 to 60 * 60 * 60 = 216000 frames unless --frames was given. It has
    // to come before the screenshot check, which uses the final limit.
    if (line.autoplay && !framesGiven) line.frameLimit = kAutoplayFrameLimit;
    // Frames count from 0, so with --frames 100 the last one is 99: a screenshot of frame 99
    // passes and one of frame 100 is refused.
    for (const Screenshot& shot : line.screenshots)
        if (shot.frame >= line.frameLimit)
            throw UsageError("--screenshot " + std::to_string(shot.frame) + ":" + shot.file +
                                        ": the run stops after frame " + std::to_string(line.frameLimit - 1) +
                                        " (--frames " + std::to_string(line.frameLimit) + ")");
    return line;
}

// One string literal joined from its pieces, so the pointer stays valid for the whole program. The
// limits 3600 and 216000 are typed into the text; a change to the constants in the header must be
// repeated here.
const char* usageText() {
    return "usage:\n"
           "  battle run SCRIPT [--headless] [--autoplay [--skill X] [--report] [--record FILE.json]]\n"
           "             [--seed S] [--frames N] [--screenshot FRAME:FILE.png]...\n"
           "  battle simulate SCRIPT --battles N [--jobs J] [--seed S] [--skill X] [--sweep SETTER=V1,V2,...]\n"
           "             [--csv] [--frames N]\n"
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
           "  --report            at the end, each battle's record (as battle simulate prints\n"
           "                      it) on standard error\n"
           "  --record FILE       write the autoplayed session as a host script (the script's\n"
           "                      settings and calls, the player's touches by frame) that\n"
           "                      battle run FILE replays to the same host commands\n"
           "  --seed S            the random seed in place of the script's (the player's too)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot F:FILE save the picture of frame F as a PNG (repeatable)\n"
           "play     the same in a window, in real time unless the script sets frame_step;\n"
           "         the mouse is the finger. Ends when the window closes or on \"endActivity\".\n"
           "  --record FILE       write the session as a host script (the script's settings\n"
           "                      and calls, the touches by frame, at a fixed frame step) that\n"
           "                      battle run FILE replays to the same host commands\n"
           "simulate plays N autoplayed battles with the seeds S, S+1, ... (default: the\n"
           "         script's seed) in J worker processes (default: one per core) and prints\n"
           "         one JSON line per battle in seed order (seed, outcome, stages cleared,\n"
           "         turns, frames, seconds, largest combo, total damage, damage taken,\n"
           "         continues, skills used, tamper verdict), then a summary: the win rate\n"
           "         with its 95% Wilson interval, turns and seconds as median and 10th and\n"
           "         90th percentiles. A battle still running after N frames (default\n"
           "         216000, a simulated hour) is stopped: its outcome is time up. A worker\n"
           "         that dies is reported with its seed (outcome crashed) and the run goes\n"
           "         on. Standard error gets the throughput, and a progress bar when it is\n"
           "         a terminal.\n"
           "  --sweep SETTER=V1,V2,...  the same for each value of a tuning setter that the\n"
           "                      script calls (e.g. nativeSetTurnTime=6,8,10): one summary\n"
           "                      per value\n"
           "  --csv               CSV in place of JSON lines\n"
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
