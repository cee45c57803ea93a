// A recorded session replays to the same host commands: the recorder's
// script, and a session of the real quest example played here with touches,
// recorded, and replayed by the real `battle run`.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BattleCommand.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/HostScriptWriter.h"
#include "desktop/SessionRecorder.h"
#include "support/EngineFixture.h"

namespace {

using desktop::HostScript;
using desktop::Touch;

// Checks that a recorded session replays to the same host commands, first on the recorder alone
// and then through a whole battle. The long test plays a session here, gives the same touches to
// the session and the recorder frame by frame, writes the recording to a file and lets `battle
// run` play it. eventLine helps to compare events as text: it writes a script with just that event
// and cuts out the line that starts with its frame. The last test covers recording files that must
// be refused before a battle starts.
std::string eventLine(const desktop::InputEvent& event) {
    HostScript one;
    one.input.push_back(event);
    std::string text = desktop::writeHostScript(one);
    size_t start = text.find("{\"frame\"");
    return text.substr(start, text.find('\n', start) - start);
}

TEST(SessionRecorder, PutsTheTouchesAfterTheScriptsEventsOfTheirFrameAndEndsWhereTheSessionStopped) {
    HostScript script = desktop::parseHostScript(R"({
      "settings": {"seed": 3},
      "calls": [["setNull"], ["nativeInit", 640, 960]],
      "input": [{"frame": 0, "call": ["nativeOnPause"]}, {"frame": 5, "call": ["nativeOnResume"]},
                {"frame": 50, "call": ["nativeReturnContinue"]}]})");
    desktop::SessionRecorder recorder(script);
    // The script has its own event at frame 5, so this shows the order within a frame:
    // nativeOnResume first, then both touches in the order given.
    recorder.touchesBeforeFrame(5, {{Touch::Phase::Began, 0, 10.5f, 20}, {Touch::Phase::Moved, 0, 11, 21}});
    recorder.touchesBeforeFrame(10, {{Touch::Phase::Ended, 0, 12, 22}, {Touch::Phase::Cancelled, 1, 1, 2}});

    // Stopped at frame 20 with the battle still going. The script's event at frame 50 was never
    // reached and is left out, and a nativeEnd at frame 20 closes the recording.
    HostScript stopped = recorder.recording(20, false);
    EXPECT_EQ(*stopped.settings.seed, 3);
    EXPECT_EQ(stopped.calls.size(), 2u);
    std::vector<std::string> lines;
    for (const desktop::InputEvent& event : stopped.input) lines.push_back(eventLine(event));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frame":0,"call":["nativeOnPause"]})",
                         R"({"frame":5,"call":["nativeOnResume"]})",
                         R"({"frame":5,"touch":"began","id":0,"x":10.5,"y":20})",
                         R"({"frame":5,"touch":"moved","id":0,"x":11,"y":21})",
                         R"({"frame":10,"touch":"ended","id":0,"x":12,"y":22})",
                         R"({"frame":10,"touch":"cancelled","id":1,"x":1,"y":2})",
                         R"({"frame":20,"call":["nativeEnd"]})"}));

    // A battle that ended by itself needs no nativeEnd: the host calls it after "endActivity".
    HostScript ended = recorder.recording(20, true);
    // The seven events from above without the nativeEnd. The event of frame 50 stays out here too,
    // so the last one is the cancelled touch of frame 10.
    ASSERT_EQ(ended.input.size(), 6u);
    EXPECT_STREQ(ended.input.back().call.name(), "nativeTouchesCancel");
}

// A missing step and a step of 0 are both replaced by the given one; a positive step from the
// script is kept.
TEST(SessionRecorder, FixesAFrameStepThatWouldFollowTheClock) {
    HostScript script;
    EXPECT_EQ(*desktop::withFixedFrameStep(script, 0.02f).settings.frameStep, 0.02f);
    script.settings.frameStep = 0;
    EXPECT_EQ(*desktop::withFixedFrameStep(script, 0.02f).settings.frameStep, 0.02f);
    script.settings.frameStep = 0.0166667f;
    EXPECT_EQ(*desktop::withFixedFrameStep(script, 0.02f).settings.frameStep, 0.0166667f);
}

// The touches of a player: taps across the field with fractional surface
// pixels, one of them dragged.
std::vector<Touch> playerTouches(int frame) {
    // Tap n begins at frame 200 + 11n and ends three frames later, so one finger is up before the
    // next comes down. The result depends on the frame alone, which makes the session the same on
    // every run.
    constexpr int kFirstTap = 200, kEvery = 11;
    if (frame < kFirstTap) return {};
    // Frame 255, for example, gives tap 5 with remainder 0: finger 1 begins at x 40.25 + 185 =
    // 225.25 and y 150.5 + 265 = 415.5.
    int tap = (frame - kFirstTap) / kEvery;
    // The remainders keep x between 40.25 and 599.25 and y between 150.5 and 649.5, while the
    // factors spread successive taps over that area.
    float x = 40.25f + float(tap * 37 % 560);
    float y = 150.5f + float(tap * 53 % 500);
    switch ((frame - kFirstTap) % kEvery) {
    case 0: return {{Touch::Phase::Began, tap % 2, x, y}};
    // Every fifth tap is dragged a little, one frame after it began. It still ends at its starting
    // point.
    case 1: return tap % 5 == 0 ? std::vector<Touch>{{Touch::Phase::Moved, tap % 2, x + 3.75f, y - 1}} : std::vector<Touch>{};
    case 3: return {{Touch::Phase::Ended, tap % 2, x, y}};
    default: return {};
    }
}

class RecordReplayTest : public battle_test::EngineTest {};

TEST_F(RecordReplayTest, ASessionRecordedHereReplaysToTheSameHostCommandsInBattleRun) {
    HostScript example = desktop::readHostScriptFile(desktop_test::example("quest-three-stages.json"));
    // These settings are changed before the recorder takes the script, so they end up in the
    // recording and the replay runs under the same ones. Without an image server the result does
    // not hang on a server being reachable.
    example.settings.imageServer.reset();
    example.settings.resourceRoot = battle_test::assetRoot();
    example.settings.writablePath = ::testing::TempDir() + "record-writable-" + std::to_string(getpid()) + "/";
    // Clearing the step makes withFixedFrameStep put in kRunFrameStep; a step left in the example
    // would win.
    example.settings.frameStep.reset();
    const HostScript script = desktop::withFixedFrameStep(example, desktop::kRunFrameStep);

    // Long enough for 64 taps, the last beginning at frame 893 and ending at 896.
    constexpr int kFrames = 900;
    std::ostringstream live;
    HostScript recorded;
    {
        desktop::BattleSession session(script, live);
        desktop::SessionRecorder recorder(script);
        session.start(std::nullopt);
        while (!session.ended() && session.frame() < kFrames) {
            std::vector<Touch> touches = playerTouches(session.frame());
            // The recorder must get the touches under the number the frame has before it runs;
            // asking for the number after runFrame could file them under a later frame.
            recorder.touchesBeforeFrame(session.frame(), touches);
            session.runFrame(touches);
        }
        // The end is noted before finish, from the state in which the loop stopped.
        recorded = recorder.recording(session.frame(), session.ended());
        session.finish();
    }
    std::string file = ::testing::TempDir() + "recorded-" + std::to_string(getpid()) + ".json";
    desktop::writeHostScriptFile(recorded, file);

    // The touches reached the battle, and the replay stops where the session did.
    EXPECT_NE(live.str().find("[TouchesBegan]("), std::string::npos);
    desktop_test::CommandResult replay = desktop_test::runBattle({"run", file, "--headless"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    // The replay has neither a player nor --autoplay, so its touches come from the file alone, and
    // the output must match byte for byte.
    EXPECT_EQ(replay.out, live.str());
    // A second replay shows that the first match was not luck: the same file gives the same output
    // each time.
    desktop_test::CommandResult again = desktop_test::runBattle({"run", file, "--headless"});
    EXPECT_EQ(again.out, replay.out);
}

// Both ways of recording, a played window and an autoplayed run.
TEST(RecordReplay, RefusesARecordingFileThatCannotBeWrittenBeforeTheBattleStarts) {
    std::string script = desktop_test::example("quest-three-stages.json");
    std::string folder = ::testing::TempDir() + "missing-" + std::to_string(getpid());
    struct Case {
        std::string record;
        std::string line;
    };
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"play", script}, std::vector<std::string>{"run", script, "--headless", "--autoplay"}}) {
        // Three kinds of bad target, each tried with both commands: the script itself, which
        // recording would overwrite, an existing directory, and a file in a folder that does not
        // exist.
        for (const Case& refused : {
                 Case{script, "--record " + script + ": that is the script being played; record into another file"},
                 Case{::testing::TempDir(), "--record " + ::testing::TempDir() + ": that is a directory"},
                 Case{folder + "/s.json", "--record " + folder + "/s.json: there is no folder " + folder},
             }) {
            // A fresh copy for each case, as the options are appended to it.
            std::vector<std::string> arguments = command;
            arguments.insert(arguments.end(), {"--record", refused.record});
            desktop_test::CommandResult result = desktop_test::runBattle(arguments);
            EXPECT_EQ(result.status, 2) << command[0];
            EXPECT_EQ(result.err, "battle: " + refused.line + "\n") << command[0];
            // Host commands go to standard output, so an empty one shows that the refusal came
            // before any battle.
            EXPECT_EQ(result.out, "") << "no battle ran";
        }
    }
}

}  // namespace
