// The `battle` command line: accepted forms and the one-line refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/CommandLine.h"

namespace {

using desktop::CommandLine;
using desktop::parseCommandLine;

// Options may give their value as the next word or after an equals sign, and --screenshot may be
// repeated, its entries kept in the order given. Frame 599 is the last one a limit of 600 allows,
// and the file ending is accepted in capitals too.
TEST(CommandLine, ReadsARunWithEveryOption) {
    CommandLine line = parseCommandLine({"run", "quest.json", "--headless", "--frames", "600", "--autoplay",
                                         "--screenshot", "10:a.png", "--screenshot=599:shots/b.PNG", "--skill", "0.8"});
    EXPECT_EQ(line.command, CommandLine::Command::Run);
    EXPECT_EQ(line.script, "quest.json");
    EXPECT_TRUE(line.headless);
    EXPECT_TRUE(line.autoplay);
    EXPECT_EQ(line.frameLimit, 600);
    ASSERT_EQ(line.screenshots.size(), 2u);
    EXPECT_EQ(line.screenshots[0].frame, 10);
    EXPECT_EQ(line.screenshots[0].file, "a.png");
    EXPECT_EQ(line.screenshots[1].frame, 599);
    EXPECT_EQ(line.screenshots[1].file, "shots/b.PNG");
    // An exact comparison works here because the text "0.8" and the literal 0.8 both become the
    // nearest double.
    EXPECT_EQ(line.skill, 0.8);
}

TEST(CommandLine, ReadsTheSkillLevelsAtTheEndsAndSessionsThatRecord) {
    EXPECT_EQ(parseCommandLine({"run", "q.json", "--autoplay"}).skill, desktop::kDefaultSkill);
    // Here --skill comes before --autoplay and is still accepted, so whether the two go together
    // can be judged only after all words are read. Both ends of the range, 0 and 1, are levels in
    // their own right.
    EXPECT_EQ(parseCommandLine({"run", "q.json", "--skill=0", "--autoplay"}).skill, 0.0);
    EXPECT_EQ(parseCommandLine({"run", "q.json", "--autoplay", "--skill", "1"}).skill, 1.0);
    CommandLine play = parseCommandLine({"play", "q.json", "--record", "session.json"});
    EXPECT_EQ(play.command, CommandLine::Command::Play);
    EXPECT_EQ(play.recordFile, "session.json");
    // An empty name stands for a session that isn't recorded. That is why an explicit empty value,
    // `--record=`, is refused in the table below instead of being read as no recording.
    EXPECT_EQ(parseCommandLine({"play", "q.json"}).recordFile, "");
    CommandLine run = parseCommandLine({"run", "q.json", "--record=autoplayed.json", "--autoplay", "--headless"});
    EXPECT_EQ(run.recordFile, "autoplayed.json");
    EXPECT_TRUE(run.autoplay);
    EXPECT_EQ(parseCommandLine({"run", "q.json", "--autoplay"}).recordFile, "");
}

TEST(CommandLine, RunsForTheDefaultFrameCountWithoutOptions) {
    CommandLine line = parseCommandLine({"run", "quest.json"});
    EXPECT_EQ(line.frameLimit, desktop::kDefaultFrameLimit);
    EXPECT_FALSE(line.headless);
    EXPECT_FALSE(line.autoplay);
    EXPECT_EQ(parseCommandLine({"inspect", "x.json"}).command, CommandLine::Command::Inspect);
    EXPECT_EQ(parseCommandLine({"play", "x.json"}).command, CommandLine::Command::Play);
    EXPECT_EQ(parseCommandLine({"--help"}).command, CommandLine::Command::Help);
    // Asking for help wins over the command before it, even when that command line is complete.
    EXPECT_EQ(parseCommandLine({"run", "x.json", "-h"}).command, CommandLine::Command::Help);
}

// The default limit depends on --autoplay, but a limit given by the user wins even when it comes
// before --autoplay on the line. The parser therefore has to remember that --frames was given, and
// not just overwrite the number when it meets --autoplay.
TEST(CommandLine, AnAutoplayedRunHasASimulatedHourUnlessFramesAreGiven) {
    EXPECT_EQ(parseCommandLine({"run", "q.json", "--autoplay"}).frameLimit, desktop::kAutoplayFrameLimit);
    EXPECT_EQ(parseCommandLine({"run", "q.json", "--frames", "50", "--autoplay"}).frameLimit, 50);
    // A screenshot's frame is checked against the limit the run ends up with, here the autoplayed
    // one, so frame 9000 is accepted without --frames.
    EXPECT_EQ(parseCommandLine({"run", "q.json", "--autoplay", "--screenshot", "9000:a.png"}).screenshots.size(), 1u);
}

TEST(CommandLine, ReadsASimulationWithEveryOption) {
    // A seed may be negative, unlike the counts, so "-3" is read as its value. The sweep is split
    // at the equals sign into a setter and at the commas into values.
    CommandLine line = parseCommandLine({"simulate", "q.json", "--battles", "200", "--jobs=4", "--seed", "-3", "--skill",
                                         "0.2", "--sweep", "nativeSetTurnTime=6,8.5,10", "--csv", "--frames", "900"});
    EXPECT_EQ(line.command, CommandLine::Command::Simulate);
    EXPECT_EQ(line.battles, 200);
    EXPECT_EQ(line.jobs, 4);
    EXPECT_EQ(line.seed, -3);
    EXPECT_EQ(line.skill, 0.2);
    // The sweep is present only when asked for, so the test must stop here before reading through
    // it.
    ASSERT_TRUE(line.sweep);
    EXPECT_EQ(line.sweep->setter, "nativeSetTurnTime");
    // The values stay as text: "8.5" and "6" are compared as strings, just as they were typed.
    EXPECT_EQ(line.sweep->values, (std::vector<std::string>{"6", "8.5", "10"}));
    EXPECT_TRUE(line.csv);
    EXPECT_EQ(line.frameLimit, 900);

    CommandLine plain = parseCommandLine({"simulate", "q.json", "--battles", "5"});
    // A simulation is autoplayed without being told, and so gets the autoplay frame limit. Typing
    // --autoplay with it is refused, as the table below shows.
    EXPECT_TRUE(plain.autoplay);
    EXPECT_EQ(plain.frameLimit, desktop::kAutoplayFrameLimit);
    // 0 means that no number of jobs was given; the option itself accepts positive numbers only.
    EXPECT_EQ(plain.jobs, 0);
    EXPECT_FALSE(plain.seed);
    EXPECT_FALSE(plain.sweep);
    CommandLine run = parseCommandLine({"run", "q.json", "--autoplay", "--report", "--seed", "12"});
    EXPECT_TRUE(run.report);
    EXPECT_EQ(run.seed, 12);
}

// One refused command line, without the program's name: the first word is already the command. The
// message is the whole text expected, not a part of it.
struct BadLine {
    std::vector<std::string> arguments;
    std::string message;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithOneLine) {
    try {
        parseCommandLine(GetParam().arguments);
        // FAIL records the failure and returns from the test, so an accepted line doesn't reach
        // the handler below. An exception of another type is not caught here and fails the test as
        // well.
        FAIL() << "accepted";
    } catch (const desktop::UsageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Each row should hold a single fault, so that its message doesn't depend on which check runs
// first. Some rows guard easy slips: "12x" starts with a valid number, "nan" is neither below 0
// nor above 1, and frame 100 is one past the end of 100 frames, which run from 0 to 99. A missing
// value and an empty one, `--record` and `--record=`, have different messages. The tests are named
// by row number, so a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLineTest,
    ::testing::Values(
        BadLine{{}, "no command given (see battle --help)"},
        BadLine{{"walk", "x.json"}, "unknown command \"walk\" (commands: run, play, inspect, simulate, demo; see battle --help)"},
        BadLine{{"run"}, "no script given (see battle --help)"},
        BadLine{{"run", "a.json", "b.json"}, "one script only, got \"a.json\" and \"b.json\""},
        BadLine{{"run", "a.json", "--fast"}, "unknown option --fast (see battle --help)"},
        BadLine{{"run", "a.json", "--frames"}, "--frames: expected a value"},
        BadLine{{"run", "a.json", "--frames", "0"}, "--frames: expected a positive number of frames, got \"0\""},
        BadLine{{"run", "a.json", "--frames", "12x"}, "--frames: expected a positive number of frames, got \"12x\""},
        BadLine{{"run", "a.json", "--screenshot", "ten:a.png"}, "--screenshot: expected FRAME:FILE.png, got \"ten:a.png\""},
        BadLine{{"run", "a.json", "--screenshot", "10:a.jpg"}, "--screenshot: expected FRAME:FILE.png, got \"10:a.jpg\""},
        BadLine{{"run", "a.json", "--frames", "100", "--screenshot", "100:a.png"},
                "--screenshot 100:a.png: the run stops after frame 99 (--frames 100)"},
        BadLine{{"inspect", "a.json", "--autoplay"}, "--autoplay is an option of battle run only"},
        BadLine{{"run", "a.json", "--autoplay", "--skill", "1.5"}, "--skill: expected a level from 0 to 1, got \"1.5\""},
        BadLine{{"run", "a.json", "--autoplay", "--skill", "-0.1"}, "--skill: expected a level from 0 to 1, got \"-0.1\""},
        BadLine{{"run", "a.json", "--autoplay", "--skill", "nan"}, "--skill: expected a level from 0 to 1, got \"nan\""},
        BadLine{{"run", "a.json", "--autoplay", "--skill=half"}, "--skill: expected a level from 0 to 1, got \"half\""},
        BadLine{{"run", "a.json", "--skill", "0.5"}, "--skill sets the automatic player's level: add --autoplay"},
        BadLine{{"play", "a.json", "--skill", "0.5"}, "--skill is an option of battle run and battle simulate only"},
        BadLine{{"run", "a.json", "--record", "s.json"},
                "--record writes down the automatic player's session: add --autoplay"},
        BadLine{{"simulate", "a.json", "--battles", "9", "--record", "s.json"},
                "--record is an option of battle run and battle play only"},
        BadLine{{"run", "a.json", "--autoplay", "--record="}, "--record: expected a file name"},
        BadLine{{"play", "a.json", "--record"}, "--record: expected a value"},
        BadLine{{"play", "a.json", "--record="}, "--record: expected a file name"},
        BadLine{{"play", "a.json", "--frames", "5"},
                "--frames is an option of battle run, battle simulate and battle demo only"},
        BadLine{{"simulate", "a.json"}, "battle simulate: --battles N is needed (how many battles to play)"},
        BadLine{{"simulate", "a.json", "--battles", "0"}, "--battles: expected a positive number, got \"0\""},
        BadLine{{"simulate", "a.json", "--battles", "9", "--jobs", "two"}, "--jobs: expected a positive number, got \"two\""},
        BadLine{{"simulate", "a.json", "--battles", "9", "--seed", "1.5"}, "--seed: expected a whole number, got \"1.5\""},
        BadLine{{"simulate", "a.json", "--battles", "9", "--sweep", "nativeSetTurnTime"},
                "--sweep: expected SETTER=V1,V2,... (e.g. nativeSetTurnTime=6,8,10), got \"nativeSetTurnTime\""},
        BadLine{{"simulate", "a.json", "--battles", "9", "--sweep", "nativeSetTurnTime=6,,8"},
                "--sweep: expected SETTER=V1,V2,... (e.g. nativeSetTurnTime=6,8,10), got \"nativeSetTurnTime=6,,8\""},
        BadLine{{"simulate", "a.json", "--battles", "9", "--autoplay"}, "--autoplay is an option of battle run only"},
        BadLine{{"run", "a.json", "--csv"}, "--csv is an option of battle simulate only"},
        BadLine{{"run", "a.json", "--battles", "3"}, "--battles is an option of battle simulate only"},
        BadLine{{"run", "a.json", "--report"}, "--report tells what an autoplayed battle came to: add --autoplay"}));

}  // namespace
