// A test program removes what its tests write: scripts, the battle command's
// output, folders and the engine's writable folder all go with the process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Tests of this program that leave files in the temporary folder as they go.
constexpr const char* kWritingTests =
    "BattleCommand.RefusesABadScriptWithExitStatusTwo:"
    "HostScriptReader.NamesTheFileAndTakesRelativePathsFromTheScriptsFolder";

std::string quoted(const std::string& text) { return "'" + text + "'"; }

TEST(TestFolderCleanup, TheWritableFolderLiesInTheTestsOwnFolder) {
    const std::string writable = engine::FileUtils::shared().getWritablePath();
    EXPECT_EQ(writable.rfind(::testing::TempDir(), 0), 0u) << writable;
}

TEST(TestFolderCleanup, ATestProgramLeavesNothingInTheTemporaryFolder) {
    const fs::path temporary = fs::path(::testing::TempDir()) / "cleanup-check";
    fs::create_directories(temporary);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command = "TEST_TMPDIR=" + quoted(temporary.string()) + " " + quoted(self) +
                                " --gtest_filter=" + quoted(kWritingTests) + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the tests themselves failed: " << command;

    EXPECT_TRUE(fs::is_empty(temporary)) << "left in " << temporary << ": "
                                         << fs::directory_iterator(temporary)->path();
}

}  // namespace
