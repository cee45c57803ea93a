/*
 * Gives one test process a folder of its own and makes ::testing::TempDir() name it through an
 * environment variable. The constructor reads TempDir() before changing the variable, and the
 * destructor restores the old value before deleting the folder.
 */
#include "support/TestScratchFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace battle_test {

namespace {
// ::testing::TempDir() reads this variable first.
constexpr const char* kTempDirVariable = "TEST_TMPDIR";
}  // namespace

TestScratchFolder::TestScratchFolder() {
    // Test programs run in parallel: one folder per process.
    _path = ::testing::TempDir() + "battle-tests-" + std::to_string(getpid()) + "/";
    std::error_code error;
    // Clears leftovers of an earlier process with the same id. create_directories then resets the
    // error, so just its own failure is reported.
    std::filesystem::remove_all(_path, error);
    std::filesystem::create_directories(_path, error);
    if (error) std::fprintf(stderr, "cannot make the test folder %s: %s\n", _path.c_str(), error.message().c_str());
    if (const char* previous = std::getenv(kTempDirVariable)) _previousTestTmpdir = previous;
    setenv(kTempDirVariable, _path.c_str(), 1);
}

TestScratchFolder::~TestScratchFolder() {
    if (_previousTestTmpdir) setenv(kTempDirVariable, _previousTestTmpdir->c_str(), 1);
    else unsetenv(kTempDirVariable);
    std::error_code error;
    std::filesystem::remove_all(_path, error);
    if (error) std::fprintf(stderr, "cannot remove the test folder %s: %s\n", _path.c_str(), error.message().c_str());
}

}  // namespace battle_test
