// The `battle` command: runs, plays or inspects a host script.
#include <iostream>
#include <string>
#include <vector>

#include "desktop/BattlePlay.h"
#include "desktop/BattleRun.h"
#include "desktop/CommandLine.h"
#include "desktop/EngineDemo.h"
#include "desktop/HostDataDump.h"
#include "desktop/HostScript.h"

namespace {

// Exit status for a usage error or a script error; dispatch also falls back to it for a command
// value that matches no case.
constexpr int kBadInput = 2;

desktop::DemoOptions demoOptions(const desktop::CommandLine& line) {
    desktop::DemoOptions options;
    // A limit equal to the default counts as not given, so the demo keeps its own frame count.
    if (line.frameLimit != desktop::kDefaultFrameLimit) options.frames = line.frameLimit;
    // Only the first screenshot request reaches the demo; later ones are ignored.
    if (!line.screenshots.empty()) {
        options.screenshotFrame = line.screenshots.front().frame;
        options.screenshotFile = line.screenshots.front().file;
    }
    // Keeps the screenshot frame below the frame count: frame 120 with a count of 60 raises the
    // count to 121.
    if (options.screenshotFrame >= options.frames) options.frames = options.screenshotFrame + 1;
    return options;
}

int dispatch(const desktop::CommandLine& line) {
    switch (line.command) {
    case desktop::CommandLine::Command::Help: std::cout << desktop::usageText(); return 0;
    case desktop::CommandLine::Command::Run: return desktop::runBattle(line, std::cout, std::cerr);
    case desktop::CommandLine::Command::Play: return desktop::playBattle(line, std::cout, std::cerr);
    case desktop::CommandLine::Command::Demo: return desktop::runEngineDemo(demoOptions(line), std::cerr);
    case desktop::CommandLine::Command::Inspect:
        desktop::inspectScript(desktop::readHostScriptFile(line.script), std::cout);
        return 0;
    }
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Parsing happens inside the try as well, so a UsageError from it is printed and turned into
    // the exit status like one from the command itself.
    try {
        return dispatch(desktop::parseCommandLine(arguments));
    } catch (const desktop::UsageError& error) {
        std::cerr << "battle: " << error.what() << "\n";
    } catch (const desktop::HostScriptError& error) {
        std::cerr << "battle: " << error.what() << "\n";
    }
    return kBadInput;
}
