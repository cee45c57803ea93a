// The `battle` command: runs, plays or inspects a host script.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/BattlePlay.h"
#include "desktop/BattleRun.h"
#include "desktop/CommandLine.h"
#include "desktop/EngineDemo.h"
#include "desktop/HostDataDump.h"
#include "desktop/HostScript.h"
#include "desktop/Simulate.h"

namespace {

constexpr int kBadInput = 2;

// An unset limit is recognised by its default value, so asking for exactly that number also leaves
// the demo's own frame count in place. Of several screenshots, the first one is used.
desktop::DemoOptions demoOptions(const desktop::CommandLine& line) {
    desktop::DemoOptions options;
    if (line.frameLimit != desktop::kDefaultFrameLimit) options.frames = line.frameLimit;
    if (!line.screenshots.empty()) {
        options.screenshotFrame = line.screenshots.front().frame;
        options.screenshotFile = line.screenshots.front().file;
    }
    // The run must be long enough to reach the screenshot: frame 50 with a limit of 50 raises the
    // limit to 51.
    if (options.screenshotFrame >= options.frames) options.frames = options.screenshotFrame + 1;
    return options;
}

// Messages may quote the script: one line on standard error, cut short as
// the entry points cut theirs, and never split inside a UTF-8 character.
void reportFailure(std::string_view problem) noexcept {
    constexpr size_t kMaxProblemLength = 200;
    const bool cut = problem.size() > kMaxProblemLength;
    // When the text is cut, problem[length] is the first byte left out. The loop steps back while
    // that is a UTF-8 continuation byte: a three-byte character at bytes 199 to 201 is dropped
    // whole, leaving 199 bytes. An uncut text skips the loop, which would read past its end.
    size_t length = std::min(problem.size(), kMaxProblemLength);
    while (cut && length > 0 && (static_cast<unsigned char>(problem[length]) & 0xC0) == 0x80) --length;
    // Written without allocating: the failure may be a lack of memory.
    std::fputs("battle: ", stderr);
    for (char c : problem.substr(0, length)) std::fputc(c == '\n' || c == '\r' ? ' ' : c, stderr);
    std::fputs(cut ? "...\n" : "\n", stderr);
}

int dispatch(const desktop::CommandLine& line) {
    switch (line.command) {
    case desktop::CommandLine::Command::Help: std::cout << desktop::usageText(); return 0;
    case desktop::CommandLine::Command::Run: return desktop::runBattle(line, std::cout, std::cerr);
    case desktop::CommandLine::Command::Play: return desktop::playBattle(line, std::cout, std::cerr);
    case desktop::CommandLine::Command::Demo: return desktop::runEngineDemo(demoOptions(line), std::cerr);
    case desktop::CommandLine::Command::Simulate: return desktop::simulateBattles(line, std::cout, std::cerr);
    case desktop::CommandLine::Command::Inspect:
        desktop::inspectScript(desktop::readHostScriptFile(line.script), std::cout);
        return 0;
    }
    // The switch has no default, so a value that matches no case ends here as bad input.
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> arguments(argv + 1, argv + argc);
        return dispatch(desktop::parseCommandLine(arguments));
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, the base class, which would
        // otherwise take the error.
        reportFailure("out of memory");
    } catch (const std::exception& error) {
        reportFailure(error.what());
    } catch (...) {
        reportFailure("unexpected failure");
    }
    // Reached only after a caught exception; a normal run returns the command's own status.
    return kBadInput;
}
