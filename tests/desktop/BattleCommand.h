// Runs the real `battle` program and collects what it prints.
#pragma once

#include <string>
#include <vector>

namespace desktop_test {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `battle` with the arguments in a headless environment, with a cache
// folder of the test's own.
CommandResult runBattle(const std::vector<std::string>& arguments);

// The path of an example script.
std::string example(const std::string& name);

// Writes `text` into a new file in the test's temporary folder; returns its path.
std::string writeScript(const std::string& name, const std::string& text);

}  // namespace desktop_test
