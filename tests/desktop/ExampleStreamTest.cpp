// The host command stream of every example, autoplayed with its seed by the
// real `battle` program, byte for byte as checked in under
// tests/desktop/streams/<example>.jsonl: any change of behaviour shows in
// review as a change of those files. After an intended change,
// `bash scripts/refresh-streams` writes them anew (with the release build,
// so this test also holds the debug and sanitizer builds to the same bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleCommand.h"

namespace {

namespace fs = std::filesystem;

// Frames a stream runs at most: every example that ends does so well before;
// one that waits (at the continue dialog) stops here. scripts/refresh-streams
// runs the examples with the same limit.
const std::string kStreamFrames = "30000";
const std::string kRefreshCommand = "bash scripts/refresh-streams";

fs::path streamsFolder() { return fs::path(BATTLE_EXAMPLES).parent_path() / "tests" / "desktop" / "streams"; }

// The examples' names (file names without ".json"), sorted.
std::vector<std::string> exampleNames() {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(BATTLE_EXAMPLES))
        if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Line `index` (from 0) of the text, or a note that the text has no such line.
std::string lineAt(const std::string& text, size_t index) {
    std::istringstream lines(text);
    std::string line;
    for (size_t i = 0; std::getline(lines, line); ++i)
        if (i == index) return line;
    return "(no line: the stream ends before)";
}

size_t firstDifferingLine(const std::string& a, const std::string& b) {
    size_t mismatch = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    return static_cast<size_t>(std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(mismatch), '\n'));
}

class ExampleStreamTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleStreamTest, AutoplayedRunPrintsThePinnedStream) {
    const std::string& name = GetParam();
    const fs::path pinnedPath = streamsFolder() / (name + ".jsonl");
    ASSERT_TRUE(fs::is_regular_file(pinnedPath))
        << "no pinned stream for examples/" << name << ".json; write it with " << kRefreshCommand;
    const std::string pinned = readFile(pinnedPath);

    desktop_test::CommandResult run = desktop_test::runBattle(
        {"run", desktop_test::example(name + ".json"), "--headless", "--autoplay", "--frames", kStreamFrames});
    ASSERT_EQ(run.status, 0) << run.err;
    if (run.out == pinned) return;
    const size_t line = firstDifferingLine(run.out, pinned);
    ADD_FAILURE() << "examples/" << name << ".json autoplayed no longer prints " << pinnedPath.string()
                  << "\nfirst difference at line " << line + 1 << ":\n  pinned: " << lineAt(pinned, line)
                  << "\n  now:    " << lineAt(run.out, line)
                  << "\nWhen the change is intended, write the streams anew with " << kRefreshCommand
                  << " and review their diff.";
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleStreamTest, ::testing::ValuesIn(exampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST(ExampleStreams, EveryPinnedStreamBelongsToAnExample) {
    const std::vector<std::string> examples = exampleNames();
    for (const auto& file : fs::directory_iterator(streamsFolder())) {
        const std::string stem = file.path().stem().string();
        EXPECT_EQ(file.path().extension(), ".jsonl") << file.path();
        EXPECT_TRUE(std::binary_search(examples.begin(), examples.end(), stem))
            << file.path() << " pins an example that no longer exists; " << kRefreshCommand << " removes it";
    }
}

// The pinned streams' lines, for the checks of what a whole battle shows
// (the stream test above holds the runs to exactly these lines).
std::vector<std::string> pinnedLines(const std::string& name) {
    std::istringstream text(readFile(streamsFolder() / (name + ".jsonl")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

size_t countOf(const std::vector<std::string>& lines, const std::string& part) {
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return has(line, part); }));
}

struct WonQuest {
    std::string example;
    int stages;
};

class WonQuestStreamTest : public ::testing::TestWithParam<WonQuest> {};

TEST_P(WonQuestStreamTest, DealsDamageClearsEveryStageAndHandsOverTheResult) {
    const WonQuest& quest = GetParam();
    const std::vector<std::string> lines = pinnedLines(quest.example);
    ASSERT_GE(lines.size(), 4u) << quest.example;
    EXPECT_GT(countOf(lines, "[EnemyDamage]"), 0u) << quest.example;
    for (int stage = 1; stage <= quest.stages; ++stage)
        EXPECT_EQ(countOf(lines, "[NextStage]Memory=[mem] partycount=" + std::to_string(stage)), 1u)
            << quest.example << " stage " << stage;
    // The hand-over closes the stream: the log line with the check key masked,
    // then the three closing commands with the real URL.
    const auto end = lines.end();
    EXPECT_TRUE(has(end[-4], R"("message":"[ResultURL][domain]/battleResult/update?)")) << end[-4];
    EXPECT_TRUE(has(end[-4], "&is_clear=1&") && has(end[-4], "&chk_key=***&")) << end[-4];
    EXPECT_TRUE(has(end[-3], R"("title":"setDispatchFlag","message":"true")")) << end[-3];
    EXPECT_TRUE(has(end[-2], R"("title":"setResultUrl","message":"[domain]/battleResult/update?)")) << end[-2];
    EXPECT_TRUE(has(end[-2], "&chk_key=9f3c2a7e41b05d86&")) << end[-2];
    EXPECT_TRUE(has(end[-1], R"("title":"endActivity")")) << end[-1];
}

INSTANTIATE_TEST_SUITE_P(Examples, WonQuestStreamTest,
                         ::testing::Values(WonQuest{"quest-three-stages", 3}, WonQuest{"quest-boss-drops", 3}),
                         [](const ::testing::TestParamInfo<WonQuest>& info) {
                             return info.param.example == "quest-three-stages" ? "ThreeStages" : "BossDrops";
                         });

TEST(ExampleStreams, TheStrongEnemiesBringTheQuestDown) {
    const std::vector<std::string> lines = pinnedLines("quest-game-over");
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(countOf(lines, "[EnemyDamage]"), 0u) << "the party fights back";
    EXPECT_EQ(countOf(lines, "is_clear=1"), 0u) << "but never clears the quest";
}

}  // namespace
