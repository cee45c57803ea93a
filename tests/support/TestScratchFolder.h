// The temporary folder of one test process: made at start inside the system
// temporary folder, named by ::testing::TempDir() while it lives, and removed
// with everything the tests put into it.
#pragma once

#include <optional>
#include <string>

namespace battle_test {

class TestScratchFolder {
public:
    TestScratchFolder();
    ~TestScratchFolder();
    TestScratchFolder(const TestScratchFolder&) = delete;
    TestScratchFolder& operator=(const TestScratchFolder&) = delete;

    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::optional<std::string> _previousTestTmpdir;
};

}  // namespace battle_test
