#include "BattleCommand.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace desktop_test {

namespace {

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

CommandResult runBattle(const std::vector<std::string>& arguments) {
    static int runs = 0;
    // Test programs run in parallel, each test in a process of its own.
    std::string stem = ::testing::TempDir() + "battle-run-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
    // A cache folder of the test's own, so that no run reads pictures an
    // earlier battle left in the user's cache, nor leaves any there.
    std::string cache = ::testing::TempDir() + "battle-cache-" + std::to_string(getpid());
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=" + shellQuoted(cache) + " " +
                          shellQuoted(BATTLE_COMMAND);
    for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
    command += " >" + shellQuoted(stem + ".out") + " 2>" + shellQuoted(stem + ".err") + " </dev/null";
    int raw = std::system(command.c_str());
    CommandResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readAll(stem + ".out");
    result.err = readAll(stem + ".err");
    return result;
}

std::string example(const std::string& name) { return std::string(BATTLE_EXAMPLES) + "/" + name; }

std::string writeScript(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller hands the path to the program. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace desktop_test
