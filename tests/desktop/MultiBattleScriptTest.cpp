// A host script with several battles in a row: calls after a nativeEnd set
// up and start the next battle once the one before has ended, as a host
// does, and `battle run` plays them all, each with its own frames and input.
#include <gtest/gtest.h>
#include <picojson.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleCommand.h"

namespace {

using desktop_test::example;
using desktop_test::runBattle;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The calls of each example in turn, a nativeEnd between them, and `input`.
std::string battlesInARow(const std::vector<std::string>& examples, const std::string& input) {
    picojson::value first;
    picojson::parse(first, readFile(example(examples[0])));
    picojson::object script = first.get<picojson::object>();
    picojson::array calls;
    for (size_t i = 0; i < examples.size(); ++i) {
        picojson::value value;
        picojson::parse(value, readFile(example(examples[i])));
        const picojson::array& more = value.get<picojson::object>()["calls"].get<picojson::array>();
        if (i > 0) calls.push_back(picojson::value(picojson::array{picojson::value("nativeEnd")}));
        calls.insert(calls.end(), more.begin(), more.end());
    }
    script["calls"] = picojson::value(calls);
    std::string text = picojson::value(script).serialize();
    text.pop_back();
    return text + ",\"input\":" + input + "}";
}

TEST(MultiBattleScript, BattleRunPlaysEveryBattleAfterTheOneBeforeHasEnded) {
    const std::string script = desktop_test::writeScript(
        "three-in-a-row.json", battlesInARow({"quest-game-over.json", "pvp.json", "quest-three-stages.json"}, "[]"));
    desktop_test::CommandResult result = runBattle({"run", script, "--headless", "--autoplay", "--report"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Each battle closes with its own "endActivity".
    EXPECT_EQ(countOf(result.out, "\"title\":\"endActivity\""), 3u) << result.out;
    std::vector<std::string> reports = linesOf(result.err);
    ASSERT_EQ(reports.size(), 4u) << result.err;
    EXPECT_NE(reports[0].find("\"outcome\":\"fell\""), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("\"outcome\":\"cleared\",\"stages_cleared\":null"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("\"outcome\":\"cleared\",\"stages_cleared\":3"), std::string::npos) << reports[2];
    EXPECT_EQ(reports[3].rfind("battle: ", 0), 0u);

    // The battles after the first count their frames from 0 again.
    std::vector<std::string> commands = linesOf(result.out);
    size_t restarts = 0;
    int last = 0;
    for (const std::string& line : commands) {
        const int frame = std::stoi(line.substr(line.find(':') + 1));
        if (frame < last) ++restarts;
        last = frame;
    }
    EXPECT_EQ(restarts, 2u);
}

TEST(MultiBattleScript, AnInputEventGoesToTheBattleItNames) {
    // The event's nativeEnd stops the second battle at its frame 200; the
    // first plays to its end untouched.
    const std::string input = R"([
        {"frame": 200, "battle": 2, "call": ["nativeEnd"]}
    ])";
    const std::string script = desktop_test::writeScript(
        "two-in-a-row.json", battlesInARow({"quest-three-stages.json", "quest-three-stages.json"}, input));
    desktop_test::CommandResult result = runBattle({"run", script, "--headless", "--autoplay", "--report"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> reports = linesOf(result.err);
    ASSERT_EQ(reports.size(), 3u) << result.err;
    EXPECT_NE(reports[0].find("\"outcome\":\"cleared\""), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("\"outcome\":\"stopped\""), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find("\"frames\":200,"), std::string::npos) << reports[1];
    EXPECT_EQ(countOf(result.out, "\"title\":\"endActivity\""), 1u);
}

}  // namespace
