// The `battle` command line: which command, which script, which options.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/PlayerSkill.h"

namespace desktop {

// A bad command or option; the text is one line.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

constexpr int kDefaultFrameLimit = 3600;
// An autoplayed run without --frames stops after a simulated hour at 60 frames a second.
constexpr int kAutoplayFrameLimit = 60 * 60 * 60;

struct Screenshot {
    int frame = 0;
    std::string file;
};

struct CommandLine {
    enum class Command { Help, Run, Play, Inspect, Demo };
    Command command = Command::Help;
    std::string script;
    bool headless = false;
    bool autoplay = false;
    // The automatic player's skill, 0 to 1.
    double skill = kDefaultSkill;
    int frameLimit = kDefaultFrameLimit;
    std::vector<Screenshot> screenshots;
    // Where `battle play` writes the session as a host script; empty for none.
    std::string recordFile;
};

// Reads the arguments after the program name; throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text `battle --help` prints.
const char* usageText();

}  // namespace desktop
