// The real `battle simulate`: one line per battle in seed order whatever the
// number of workers, the same line as `battle run --autoplay` for a seed, the
// summary, CSV, the frame limit, sweeps and the refusals.
#include <gtest/gtest.h>
#include <picojson.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleCommand.h"

namespace {

using desktop_test::example;
using desktop_test::runBattle;
using desktop_test::writeScript;

// Runs the battle command through runBattle() and judges it by its exit status, standard output
// and standard error. Output is split by linesOf(); JSON lines are then parsed with objectOf(),
// while CSV lines and refusals are compared as text. Where a line is too long to state in full,
// rfind(prefix, 0) == 0 tests how it begins. Battles here are played for real, so the expected
// values depend on the example scripts and their seeds.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Malformed text is recorded as a failure together with the line. Anything that is not a JSON
// object comes back empty, so a lookup in it finds a null value.
picojson::object objectOf(const std::string& line) {
    picojson::value value;
    std::string error = picojson::parse(value, line);
    EXPECT_EQ(error, "") << line;
    return value.is<picojson::object>() ? value.get<picojson::object>() : picojson::object{};
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SimulateCommand, PrintsOneLineASeedInOrderAndTheSameBytesWhateverTheWorkers) {
    const std::string script = example("quest-three-stages.json");
    desktop_test::CommandResult one = runBattle({"simulate", script, "--battles", "5", "--jobs", "1", "--seed", "40"});
    desktop_test::CommandResult three = runBattle({"simulate", script, "--battles", "5", "--jobs", "3", "--seed", "40"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    // The outputs are compared byte for byte, so the checks below need to look at only one of
    // them.
    EXPECT_EQ(three.out, one.out);

    std::vector<std::string> lines = linesOf(one.out);
    // Five records, then the summary as the last line.
    ASSERT_EQ(lines.size(), 6u) << one.out;
    for (int i = 0; i < 5; ++i) {
        picojson::object record = objectOf(lines[static_cast<size_t>(i)]);
        EXPECT_EQ(record["seed"].get<double>(), 40 + i);
        EXPECT_EQ(record["outcome"].get<std::string>(), "cleared");
        EXPECT_EQ(record["stages_cleared"].get<double>(), 3);
        EXPECT_EQ(record["tamper"].get<double>(), 0);
        EXPECT_GT(record["turns"].get<double>(), 0);
        EXPECT_GT(record["total_damage"].get<double>(), 0);
        // Sixty frames make a second, and the result is rounded to hundredths: 400 frames would
        // give 6.67.
        EXPECT_EQ(record["seconds"].get<double>(), std::round(record["frames"].get<double>() / 60 * 100) / 100);
    }
    picojson::object summary = objectOf(lines[5])["summary"].get<picojson::object>();
    EXPECT_EQ(summary["battles"].get<double>(), 5);
    EXPECT_EQ(summary["wins"].get<double>(), 5);
    EXPECT_EQ(summary["win_rate"].get<double>(), 1);
    EXPECT_EQ(summary["win_rate_high"].get<double>(), 1);
    // The lower Wilson bound for 5 wins of 5 is 5 / (5 + 1.96²), about 0.5655. It is rounded down
    // to 0.565, where rounding to the nearest would give 0.566.
    EXPECT_EQ(summary["win_rate_low"].get<double>(), 0.565);
    EXPECT_LE(summary["seconds_p10"].get<double>(), summary["seconds_median"].get<double>());
    EXPECT_LE(summary["seconds_median"].get<double>(), summary["seconds_p90"].get<double>());
    // The speed depends on the machine, so it goes to standard error; on standard output it would
    // break the byte comparison above.
    EXPECT_NE(one.err.find("x real time per worker"), std::string::npos) << one.err;
    // Standard error is no terminal here: no progress bar.
    EXPECT_EQ(one.err.find('\r'), std::string::npos) << one.err;
}

TEST(SimulateCommand, ASeedPlaysTheSameBattleAsAnAutoplayedRun) {
    const std::string script = example("quest-game-over.json");
    desktop_test::CommandResult simulated = runBattle({"simulate", script, "--battles", "1", "--seed", "23"});
    desktop_test::CommandResult run =
        runBattle({"run", script, "--headless", "--autoplay", "--report", "--seed", "23"});
    ASSERT_EQ(simulated.status, 0) << simulated.err;
    ASSERT_EQ(run.status, 0) << run.err;
    // at() throws on empty output, where [] would read past the end of the vector.
    const std::string line = linesOf(simulated.out).at(0);
    // The run prints its record to standard error, the simulation to standard output; the text
    // must be identical.
    EXPECT_EQ(linesOf(run.err).at(0), line);
    EXPECT_EQ(objectOf(line)["outcome"].get<std::string>(), "fell");
    EXPECT_EQ(objectOf(line)["seed"].get<double>(), 23);
}

TEST(SimulateCommand, StopsABattleAtTheFrameLimitAndReportsItAsTimeUp) {
    desktop_test::CommandResult result =
        runBattle({"simulate", example("quest-three-stages.json"), "--battles", "2", "--frames", "400", "--csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines = linesOf(result.out);
    // CSV header, two battles, an empty line, then the summary's own header and its one row.
    ASSERT_EQ(lines.size(), 6u) << result.out;
    EXPECT_EQ(lines[0],
              "seed,outcome,stages_cleared,turns,frames,seconds,max_combo,total_damage,damage_taken,continues,"
              "skills_used,tamper");
    // No --seed is passed: this script's battles start at seed 7 and count up. The stages field is
    // empty, not 0, because the battle was cut off.
    EXPECT_EQ(lines[1].rfind("7,time up,,", 0), 0u) << lines[1];
    // 400 frames / 60 = 6.67 seconds. The commas after it enclose four empty fields, max_combo to
    // continues.
    EXPECT_NE(lines[1].find(",400,6.67,,,,,"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("8,time up,,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].rfind("battles,wins,win_rate,win_rate_low,win_rate_high,turns_p10,", 0), 0u) << lines[4];
    // Two battles and no win: the upper bound is 1.96² / (2 + 1.96²), about 0.6576, rounded up to
    // 0.658.
    EXPECT_EQ(lines[5].rfind("2,0,0,0,0.658,", 0), 0u) << lines[5];
    // The row ends with the outcome counts in the order cleared, fell, retired, time_up, stopped,
    // crashed; both battles are under time_up.
    EXPECT_NE(lines[5].find(",0,0,0,2,0,0"), std::string::npos) << lines[5];
}

// A longer turn time leaves fewer turns in the first simulated minute.
TEST(SimulateCommand, SweepsATuningSetterOneSummaryPerValue) {
    // 3600 frames are 60 simulated seconds. Two values with two battles each give four records,
    // followed by one summary per value.
    desktop_test::CommandResult result = runBattle({"simulate", example("balance/quest-balance.json"), "--battles", "2",
                                                    "--frames", "3600", "--sweep", "nativeSetTurnTime=3,30"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 6u) << result.out;
    EXPECT_EQ(lines[0].rfind("{\"nativeSetTurnTime\":3,\"seed\":13,", 0), 0u) << lines[0];
    // The second value starts again at seed 13, so both values are compared over the same seeds.
    // The swept setter leads each line, which tells the groups apart.
    EXPECT_EQ(lines[2].rfind("{\"nativeSetTurnTime\":30,\"seed\":13,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[4].rfind("{\"summary\":{\"nativeSetTurnTime\":3,\"battles\":2,", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5].rfind("{\"summary\":{\"nativeSetTurnTime\":30,\"battles\":2,", 0), 0u) << lines[5];
    const double shortTurns = objectOf(lines[4])["summary"].get<picojson::object>()["turns_median"].get<double>();
    const double longTurns = objectOf(lines[5])["summary"].get<picojson::object>()["turns_median"].get<double>();
    EXPECT_GT(shortTurns, longTurns);
}

// `options` follow the word simulate on the command line; `message` is the expected refusal
// without the "battle: " prefix and the line end.
struct BadSimulation {
    std::vector<std::string> options;
    std::string message;
};

TEST(SimulateCommand, RefusesASweepOrAScriptItCannotPlayWithOneLine) {
    const std::string script = example("quest-three-stages.json");
    // Builds a script with two battles by repeating the example's calls after a nativeEnd.
    // writeScript() returns the path, which the expected message quotes.
    std::string twoBattles = [&] {
        picojson::value value;
        picojson::parse(value, readFile(script));
        picojson::array& calls = value.get<picojson::object>()["calls"].get<picojson::array>();
        // The copy is taken before the push_back, so that it holds no nativeEnd, and because a
        // vector must not insert a range of its own elements.
        picojson::array again = calls;
        calls.push_back(picojson::value(picojson::array{picojson::value("nativeEnd")}));
        calls.insert(calls.end(), again.begin(), again.end());
        return writeScript("two-battles.json", value.serialize());
    }();
    // The cases differ in how far the sweep gets: a setter that cannot be swept, one that can but
    // that the script does not call, then values of the wrong kind. 2.5 is a number but not an
    // integer, and inf is refused even for a setter that takes fractions. The last case has no
    // sweep; the script itself is refused.
    const std::vector<BadSimulation> cases = {
        {{script, "--sweep", "nativeSetChkKey=a,b"},
         "--sweep nativeSetChkKey: expected a tuning setter that takes one number, such as nativeSetTurnTime"},
        {{script, "--sweep", "nativeSetStage=1,2"},
         "--sweep nativeSetStage: " + script + " never calls it; add the call to the script's calls to sweep its value"},
        {{script, "--sweep", "nativeSetTapSize=20,2.5"},
         "--sweep nativeSetTapSize: expected one integer for each value, got \"2.5\""},
        {{script, "--sweep", "nativeSetTurnTime=8,inf"},
         "--sweep nativeSetTurnTime: expected one number for each value, got \"inf\""},
        {{twoBattles}, "battle simulate plays one battle for each seed, and " + twoBattles +
                           " holds 2 battles in a row (battle run plays them all)"},
    };
    for (const BadSimulation& bad : cases) {
        std::vector<std::string> arguments = {"simulate"};
        arguments.insert(arguments.end(), bad.options.begin(), bad.options.end());
        arguments.insert(arguments.end(), {"--battles", "2"});
        desktop_test::CommandResult result = runBattle(arguments);
        EXPECT_EQ(result.status, 2) << bad.message;
        // Comparing the whole of standard error also proves that nothing else was printed, and the
        // empty output that no battle was reported before the refusal.
        EXPECT_EQ(result.err, "battle: " + bad.message + "\n");
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
