// The `battle` program against input no script should be: a FIFO, a file too
// large to read, a parse error on a very long line, a huge argument. Each is
// refused with one short line on standard error and exit status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "BattleCommand.h"
#include "desktop/HostScript.h"

namespace {

using desktop_test::runBattle;
using desktop_test::writeScript;

// Error lines quote at most this much of the input, plus the file name.
constexpr size_t kMaxQuoted = 200;

void expectOneShortLine(const desktop_test::CommandResult& result, const std::string& start) {
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("battle: " + start, 0), 0u) << result.err.substr(0, 300);
    EXPECT_LE(result.err.size(), std::string("battle: ...\n").size() + kMaxQuoted);
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
}

TEST(BattleCommandHostileInput, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = ::testing::TempDir() + "script.fifo";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Should the program wait for a writer, this one comes after a while and
    // writes nothing, so the test fails instead of hanging.
    std::atomic<bool> finished{false};
    std::thread rescue([&] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!finished && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (finished) return;
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });

    desktop_test::CommandResult result = runBattle({"run", fifo, "--headless"});
    finished = true;
    rescue.join();

    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "battle: cannot read " + fifo + ": it is not a regular file\n");
}

TEST(BattleCommandHostileInput, AScriptAboveTheSizeLimitIsRefusedUnread) {
    const std::string huge = writeScript("huge.json", R"({"calls": [["setNull"]]})");
    // Sparse: the size is there, the bytes need not be.
    std::filesystem::resize_file(huge, desktop::kMaxScriptBytes + 1);
    desktop_test::CommandResult result = runBattle({"inspect", huge});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "battle: cannot read " + huge + ": it is larger than 32 MiB\n");

    // Spaces after the object keep it valid at exactly the limit.
    const std::string atLimit = writeScript("at-limit.json", "{}" + std::string(desktop::kMaxScriptBytes - 2, ' '));
    EXPECT_EQ(runBattle({"inspect", atLimit}).status, 0) << "a script of exactly the limit is read";
}

TEST(BattleCommandHostileInput, AParseErrorOnAHugeLineIsCutShort) {
    const std::string script = writeScript("long-line.json", R"({"calls": [["setNull"], )" +
                                                                 std::string(10 * 1024 * 1024, 'x') + "]}");
    desktop_test::CommandResult result = runBattle({"run", script, "--headless"});
    expectOneShortLine(result, script + ": malformed JSON");
    EXPECT_EQ(result.err.substr(result.err.size() - 4), "...\n");
}

TEST(BattleCommandHostileInput, AHugeUnknownEntryPointNameIsCutShort) {
    const std::string name = std::string(50000, 'y');
    const std::string script = writeScript("long-name.json", R"({"calls": [[")" + name + R"("]]})");
    expectOneShortLine(runBattle({"inspect", script}), script + ": calls[0]: unknown entry point \"yyy");
}

TEST(BattleCommandHostileInput, AHugeArgumentIsCutShort) {
    expectOneShortLine(runBattle({std::string(100000, 'z')}), "unknown command \"zzz");
}

TEST(BattleCommandHostileInput, AMultibyteCharacterIsNeverSplit) {
    // Three-byte characters past the cut, shifted by 0, 1 and 2 bytes so that
    // the cut falls inside a character in at least two of the runs.
    for (const std::string shift : {"", "a", "ab"}) {
        std::string wide;
        while (wide.size() < 600) wide += "戦";
        const std::string script = writeScript("wide-name.json", R"({"calls": [[")" + shift + wide + R"("]]})");
        desktop_test::CommandResult result = runBattle({"inspect", script});
        ASSERT_EQ(result.status, 2);
        const std::string quoted = result.err.substr(result.err.find('"') + 1 + shift.size());
        const std::string shown = quoted.substr(0, quoted.size() - std::string("...\n").size());
        EXPECT_EQ(shown, wide.substr(0, shown.size() / 3 * 3)) << "whole characters only, shift " << shift.size();
    }
}

}  // namespace
