// `battle run --autoplay --record`: the automatic player's session written as
// a host script replays to the autoplayed run's host commands, battle after
// battle; and the Java host's sessions, recorded so from the examples, still
// play to their results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BattleCommand.h"

namespace {

namespace fs = std::filesystem;

const std::string kRefreshCommand = "bash scripts/refresh-streams";
const std::string kEndActivity = R"("title":"endActivity")";

fs::path javaFolder() { return fs::path(BATTLE_EXAMPLES).parent_path() / "tests" / "java"; }

std::string freshFile(const std::string& name) {
    return ::testing::TempDir() + "fresh-" + std::to_string(getpid()) + "-" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string lastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    return last;
}

// A session of tests/java recorded from an example, and what the Java host
// test needs of it: its result, within the frames that test plays.
struct PinnedSession {
    std::string example;
    std::string session;
    std::string result;
    std::string frames;
};

class PinnedSessionTest : public ::testing::TestWithParam<PinnedSession> {};

TEST_P(PinnedSessionTest, TheRecordedRunReplaysToItsStreamAndThePinnedSessionStillPlaysToItsResult) {
    const PinnedSession& pinned = GetParam();
    const std::string fresh = freshFile(pinned.session);
    desktop_test::CommandResult autoplayed = desktop_test::runBattle(
        {"run", desktop_test::example(pinned.example), "--headless", "--autoplay", "--record", fresh});
    ASSERT_EQ(autoplayed.status, 0) << autoplayed.err;
    EXPECT_NE(autoplayed.err.find("battle: recorded "), std::string::npos) << autoplayed.err;
    desktop_test::CommandResult replayed = desktop_test::runBattle({"run", fresh, "--headless"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, autoplayed.out) << "a recorded session replays to the autoplayed run's host commands";

    const fs::path session = javaFolder() / pinned.session;
    desktop_test::CommandResult replay =
        desktop_test::runBattle({"run", session.string(), "--headless", "--frames", pinned.frames});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_TRUE(replay.out.find(pinned.result) != std::string::npos && lastLine(replay.out).find(kEndActivity) != std::string::npos)
        << session.string() << " no longer plays to its result and endActivity within " << pinned.frames
        << " frames; record it anew with " << kRefreshCommand;
}

INSTANTIATE_TEST_SUITE_P(
    JavaHost, PinnedSessionTest,
    ::testing::Values(
        PinnedSession{"tutorial.json", "tutorial-session.json",
                      R"("title":"setResultUrl","message":"[domain]/tutorial/battleResult?)", "4000"},
        PinnedSession{"pvp.json", "pvp-session.json", R"("title":"setResultUrl","message":"[domain]/pvp/battleResult")",
                      "1200"}),
    [](const ::testing::TestParamInfo<PinnedSession>& info) { return info.param.example == "pvp.json" ? "PvP" : "Tutorial"; });

// Two PvP battles in one script, each ended by the player's tap on the close
// button, or both stopped by the frame limit: the recording puts the touches
// in their battles and a nativeEnd where each stopped, so that a replay at
// the default frame limit stops them there too.
TEST(AutoplayedSession, RecordsBattleAfterBattle) {
    const std::string script = (javaFolder() / "battles-in-a-row.json").string();
    for (const std::vector<std::string>& limit : {std::vector<std::string>{}, std::vector<std::string>{"--frames", "700"}}) {
        const std::string fresh = freshFile("battles" + std::to_string(limit.size()) + ".json");
        std::vector<std::string> arguments{"run", script, "--headless", "--autoplay", "--record", fresh};
        arguments.insert(arguments.end(), limit.begin(), limit.end());
        desktop_test::CommandResult autoplayed = desktop_test::runBattle(arguments);
        ASSERT_EQ(autoplayed.status, 0) << autoplayed.err;
        const std::string recorded = readFile(fresh);
        EXPECT_GT(countOf(recorded, R"("battle":2,"touch")"), 0u) << "the second battle's touches are numbered for it";
        EXPECT_EQ(countOf(recorded, R"("call":["nativeEnd"]})"), limit.empty() ? 0u : 2u) << recorded;

        desktop_test::CommandResult replayed = desktop_test::runBattle({"run", fresh, "--headless"});
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.out, autoplayed.out);
        EXPECT_EQ(countOf(replayed.out, kEndActivity), limit.empty() ? 2u : 0u);
    }
}

// The game-over quest ends with the player's tap after the last frame that
// ran, past the default limit: the frames the recording names replay it whole.
TEST(AutoplayedSession, NamesTheFramesALongSessionNeedsToReplayWhole) {
    const std::string fresh = freshFile("long.json");
    desktop_test::CommandResult autoplayed = desktop_test::runBattle(
        {"run", desktop_test::example("quest-game-over.json"), "--headless", "--autoplay", "--record", fresh});
    ASSERT_EQ(autoplayed.status, 0) << autoplayed.err;
    std::smatch hint;
    ASSERT_TRUE(std::regex_search(autoplayed.err, hint, std::regex(R"(\(replay with battle run (.+) --frames (\d+)\))")))
        << autoplayed.err;
    EXPECT_EQ(hint[1].str(), fresh);
    desktop_test::CommandResult replayed = desktop_test::runBattle({"run", fresh, "--headless", "--frames", hint[2].str()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, autoplayed.out);
    EXPECT_NE(lastLine(replayed.out).find(kEndActivity), std::string::npos);
}

}  // namespace
