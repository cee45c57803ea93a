// The real `battle` program: exit status and messages for bad input, the host
// data `inspect` prints, screenshots, and byte-identical reruns.
#include <gtest/gtest.h>
#include <picojson.h>

#include <filesystem>
#include <string>

#include "BattleCommand.h"
#include "engine/core/Image.h"

namespace {

using desktop_test::example;
using desktop_test::runBattle;
using desktop_test::writeScript;

// The one line a refused run prints on standard error.
void expectRefused(const desktop_test::CommandResult& result, const std::string& line) {
    // The texts are compared whole, so a second line or a stray warning on standard error fails
    // too. Standard output has to stay empty, because a reader of the command stream must not find
    // a refusal in it.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "battle: " + line + "\n");
    EXPECT_EQ(result.out, "");
}

// Three faults at three depths: an argument of the wrong type, a call name nobody knows, and a
// script that reads well but gives `run` nothing to play. Both `run` and `inspect` appear, since a
// faulty script is refused in the same form by either.
TEST(BattleCommand, RefusesABadScriptWithExitStatusTwo) {
    // The fault sits in the third call, and calls are counted from 0, so the message says
    // calls[2]. The quotes around 20 make it a string where an integer is wanted; the calls around
    // it are well formed, so the message can only be about this one.
    std::string wrongKind = writeScript("wrong-kind.json", R"({"calls": [
        ["setNull"], ["nativeSetTurnTime", 10.0], ["nativeSetTapSize", "20"], ["nativeInit", 640, 960]]})");
    expectRefused(runBattle({"run", wrongKind, "--headless"}),
                  wrongKind + ": calls[2] nativeSetTapSize: expected one integer, got a string");

    std::string unknown = writeScript("unknown-call.json", R"({"calls": [["nativeSetTapSise", 20]]})");
    expectRefused(runBattle({"inspect", unknown}), unknown + ": calls[0]: unknown entry point \"nativeSetTapSise\"");

    // Nothing is wrong with this text as a script. It is refused because `run` needs a battle,
    // which is why the message sends the user to `inspect`.
    std::string noBattle = writeScript("no-init.json", R"({"calls": [["setNull"]]})");
    expectRefused(runBattle({"run", noBattle}),
                  noBattle + ": the calls never reach nativeInit, so there is no battle to run "
                             "(battle inspect shows the host data)");
}

TEST(BattleCommand, RefusesABadOptionWithExitStatusTwo) {
    // The word after --frames is taken as its value even though it starts with a dash, so "-3" is
    // refused for its sign and not as an unknown option. The script itself exists, and no script
    // path precedes the message because the fault is in the command line.
    expectRefused(runBattle({"run", example("pvp.json"), "--frames", "-3"}),
                  "--frames: expected a positive number of frames, got \"-3\"");
    expectRefused(runBattle({"fly"}), "unknown command \"fly\" (commands: run, play, inspect, simulate, demo; see battle --help)");
}

TEST(BattleCommand, PrintsUsage) {
    desktop_test::CommandResult result = runBattle({"--help"});
    EXPECT_EQ(result.status, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test: the usage
    // must open with these two lines, and the rest may change freely.
    EXPECT_EQ(result.out.rfind("usage:\n  battle run SCRIPT", 0), 0u) << result.out;
}

// The ASSERT macros work only in functions returning void, so a parse error is recorded with
// EXPECT and the value is returned all the same. Callers that go on to read members of it rely on
// the text having been an object.
picojson::value parsedJson(const std::string& text) {
    picojson::value value;
    std::string error = picojson::parse(value, text);
    EXPECT_EQ(error, "");
    return value;
}

TEST(BattleCommand, InspectPrintsTheHostDataOfTheQuestExample) {
    desktop_test::CommandResult result = runBattle({"inspect", example("quest-three-stages.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    picojson::value data = parsedJson(result.out);
    // Looking up a member by name is allowed only on an object, so the test has to stop here if
    // the output is some other kind of value.
    ASSERT_TRUE(data.is<picojson::object>());

    // Tuning values under their own names.
    EXPECT_EQ(data.get("i_TurnTime").get<double>(), 10.0);
    EXPECT_EQ(data.get("i_ChainCombo_Max").get<double>(), 3.0);
    EXPECT_EQ(data.get("i_ChkKey").get<std::string>(), "9f3c2a7e41b05d86");
    EXPECT_EQ(data.get("i_Stage").get<double>(), -9999.0);
    EXPECT_FALSE(data.get("s_MutekiFlag").get<bool>());
    EXPECT_EQ(data.get("gameMode").get<double>(), 0.0);
    // 0.8 has no exact binary form, so the printed value is narrowed to float and compared with a
    // tolerance of a few units in the last place, unlike the whole numbers above.
    EXPECT_FLOAT_EQ(float(data.get("bgmVolume").get<double>()), 0.8f);

    // Records as the tables hold them: JSON numbers as "%lf" text, string arrays as given.
    const picojson::value& stage = data.get("i_input_m_game_stage").get(0);
    // The same group id shows up in two forms: the stage holds it as "12.000000", from a JSON
    // number, and the group record as "12", from a string. Code that compares ids as text would
    // not match them.
    EXPECT_EQ(stage.get("enemy_party_group_id").get<std::string>(), "12.000000");
    EXPECT_EQ(stage.get("world_no").get<std::string>(), "3");
    const picojson::value& group = data.get("i_input_m_enemy_party_group").get(0);
    EXPECT_EQ(group.get("id").get<std::string>(), "12");
    // serialize() writes compact JSON without spaces, so one comparison covers the ids, their
    // order and their being strings.
    EXPECT_EQ(group.get("enemy_party_id").serialize(), R"(["2001","2002","2003"])");
    const picojson::value& boss = data.get("i_input_m_enemy").get(5);
    EXPECT_EQ(boss.get("id").get<std::string>(), "101001.000000");
    EXPECT_EQ(boss.get("skill").get("skill_text").get<std::string>(), "灼熱の咆哮！");
    EXPECT_EQ(data.get("friendParty").get<picojson::array>().size(), 5u);
    EXPECT_EQ(data.get("friendParty").get(0).get("nt_skill").get(0).get("effect").get<std::string>(), "2.000000");

    // Tables the quest never creates.
    EXPECT_TRUE(data.get("i_input_m_raid_states").is<picojson::null>());
    EXPECT_TRUE(data.get("i_input_m_tutorial_command").is<picojson::null>());
}

TEST(BattleCommand, InspectShowsTheRaidStateAndTheTutorialScript) {
    picojson::value raid = parsedJson(runBattle({"inspect", example("raid.json")}).out);
    // picojson keeps an object's members sorted by name, so the expected text is in alphabetical
    // order whatever order the script or the program uses.
    EXPECT_EQ(raid.get("i_input_m_raid_states").serialize(),
              R"({"enemy_id":"101002","guild_id":"3021","start_hp":"48000"})");
    picojson::value tutorial = parsedJson(runBattle({"inspect", example("tutorial.json")}).out);
    // The "1" is a member name, not an index: the first record is an object keyed by text, and the
    // commands under that key form an array counted from 0.
    const picojson::value& stageOne = tutorial.get("i_input_m_tutorial_command").get(0).get("1");
    EXPECT_EQ(stageOne.get(0).get("cmd_id").get<std::string>(), "13.000000");
}

TEST(BattleCommand, EveryExampleIsAValidScript) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(BATTLE_EXAMPLES)) {
        // The walk enters subfolders and passes over other file types. A failing script is
        // reported with EXPECT, so one bad example does not hide the next.
        if (file.path().extension() != ".json") continue;
        desktop_test::CommandResult result = runBattle({"inspect", file.path().string()});
        EXPECT_EQ(result.status, 0) << file.path() << ": " << result.err;
    }
}

TEST(BattleCommand, SavesTheScreenshotOfTheFrameAsked) {
    std::string file = ::testing::TempDir() + "frame-5.png";
    // The temporary folder outlives a test run, so a picture left by an earlier run could pass for
    // this one's. Removing a file that isn't there is no error.
    std::filesystem::remove(file);
    desktop_test::CommandResult result =
        runBattle({"run", example("quest-three-stages.json"), "--headless", "--frames", "8", "--screenshot",
                   "5:" + file});
    ASSERT_EQ(result.status, 0) << result.err;
    engine::Image picture;
    ASSERT_TRUE(picture.initWithFile(file));
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 960);
}

TEST(BattleCommand, DemoDrawsItsSceneIntoThePicture) {
    std::string file = ::testing::TempDir() + "demo-40.png";
    std::filesystem::remove(file);
    desktop_test::CommandResult result = runBattle({"demo", "--frames", "60", "--screenshot", "40:" + file});
    ASSERT_EQ(result.status, 0) << result.err;
    engine::Image picture;
    ASSERT_TRUE(picture.initWithFile(file));
    ASSERT_EQ(picture.width, 640);
    // The background fills the corners; the particle burst lights the area above the balls.
    uint32_t corner = picture.pixelAt(20, 20);
    // The shift drops the lowest byte, so a pixel such as 0x000000ff counts as empty: one of the
    // upper three bytes has to be set.
    EXPECT_NE(corner >> 8, 0u);
    EXPECT_EQ(picture.pixelAt(620, 940), corner);
    int bright = 0;
    // The window is 200 by 200 pixels, 40000 in all, and more than 500 of them must be bright in
    // both upper bytes. A loose count like this leaves room for the particles to shift a little.
    for (int y = 240; y < 440; ++y)
        for (int x = 220; x < 420; ++x) {
            uint32_t p = picture.pixelAt(x, y);
            if ((p >> 24) > 200 && ((p >> 16) & 0xff) > 180) ++bright;
        }
    EXPECT_GT(bright, 500);
}

// The frame number of the last host command printed.
int lastFrame(const std::string& out) {
    // Searching from the end finds the last command, and stoi stops at the first character after
    // the digits, so `{"frame":812,` gives 812. Without any command the result is -1.
    size_t at = out.rfind("{\"frame\":");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + std::string("{\"frame\":").size()));
}

TEST(BattleCommand, PrintsTheRunsLengthInFramesOnStandardErrorAtTheEnd) {
    desktop_test::CommandResult limited = runBattle({"run", example("quest-three-stages.json"), "--headless", "--frames", "8"});
    ASSERT_EQ(limited.status, 0) << limited.err;
    // Here the limit ends the run, so the count is the 8 asked for, whatever frame the last
    // command came in.
    EXPECT_EQ(limited.err, "battle: 8 frames\n");

    // A battle that ends on its own: the frame of its last command.
    desktop_test::CommandResult ended =
        runBattle({"run", example("tutorial.json"), "--headless", "--autoplay", "--frames", "30000"});
    ASSERT_EQ(ended.status, 0) << ended.err;
    // This has to hold before the next check means anything: a battle still going at frame 30000
    // would be stopped by the limit, and its length would not be the frame of its last command.
    ASSERT_NE(ended.out.find("\"title\":\"endActivity\""), std::string::npos);
    EXPECT_EQ(ended.err, "battle: " + std::to_string(lastFrame(ended.out)) + " frames\n");
    EXPECT_EQ(ended.out.find("battle:"), std::string::npos) << "standard output stays the command stream";
}

TEST(BattleCommand, TwoRunsOfOneScriptPrintTheSameBytes) {
    // Both runs get the same argument list, so output that depends on the clock, on memory
    // addresses or on a fresh random seed would make them differ somewhere in the 900 frames.
    std::vector<std::string> arguments = {"run", example("quest-three-stages.json"), "--headless", "--frames", "900"};
    desktop_test::CommandResult first = runBattle(arguments);
    desktop_test::CommandResult second = runBattle(arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
