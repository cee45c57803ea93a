// The `battle` command line: which command, which script, which options.
#pragma once

#include <optional>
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

// `battle simulate --sweep SETTER=V1,V2,...`: the tuning setter and the values its call gets in turn.
struct Sweep {
    std::string setter;
    std::vector<std::string> values;
};

struct CommandLine {
    enum class Command { Help, Run, Play, Inspect, Demo, Simulate };
    Command command = Command::Help;
    std::string script;
    bool headless = false;
    bool autoplay = false;
    // The automatic player's skill, 0 to 1.
    double skill = kDefaultSkill;
    int frameLimit = kDefaultFrameLimit;
    std::vector<Screenshot> screenshots;
    // Where `battle play` or `battle run --autoplay` writes the session as a
    // host script; empty for none.
    std::string recordFile;
    // The random seed in place of the script's (run), or the first seed (simulate).
    std::optional<int> seed;
    // `battle run --report`: each battle's record line on standard error.
    bool report = false;
    // `battle simulate`: battles (per sweep value), worker processes (0: one
    // per core), the swept setter, CSV in place of JSON lines.
    int battles = 0;
    int jobs = 0;
    std::optional<Sweep> sweep;
    bool csv = false;
};

// Reads the arguments after the program name; throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text `battle --help` prints.
const char* usageText();

}  // namespace desktop
