// How the tutorial script advances: commands due at once run in one update,
// waits count on the tap phase's clock, a message window holds the script
// until OK, commands parked until their game event (as a table), and the
// stages' own command lists.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TutorialFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/String.h"
#include "host/HostGlobals.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"

namespace tutorial_test {
namespace {

// It has no "time" entry, so it is due as soon as the script reaches it.
constexpr const char* kArrow = R"({"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5"})";

// The four commands are an echo, an arrow, a window and a second arrow. The arrow count tells
// where the script stands: 1 while the window holds it, 2 once OK lets it go on.
TEST_F(TutorialTest, CommandsWithoutAWaitRunInOneUpdateUntilAMessageWindow) {
    startTutorial(stageOneScript({R"({"cmd_id":"13","arg1":"1","time":"0"})", kArrow,
                                  R"({"cmd_id":"0","mes":"OK?","arg1":"0","arg2":"0.5","arg3":"0.5"})", kArrow}));
    // They ran on the tap phase's first update.
    EXPECT_TRUE(battle->tutorial.commandEcho());
    EXPECT_EQ(arrowsShown(), 1u);
    ASSERT_TRUE(battle->tutorial.commandWindow());
    frames(120);
    EXPECT_EQ(arrowsShown(), 1u) << "the window holds the script";

    pressOk();
    EXPECT_EQ(arrowsShown(), 2u) << "OK runs the next command, which is due at once";
    // The next command runs within the OK tap, but the window needs some frames to shrink. It can
    // still be queried after closing, with `opened` false and a scale of 0.
    frames(20);
    EXPECT_FALSE(battle->tutorial.commandWindow()->opened);
    EXPECT_EQ(battle->tutorial.commandWindow()->getScaleX(), 0) << "closed";
    EXPECT_FALSE(battle->phase.tutorialCommandSchedule.on) << "the stage's script is over";
}

TEST_F(TutorialTest, AWaitCountsOnTheTapPhaseClockThatASpeedChangeSlows) {
    startTutorial(stageOneScript({R"({"cmd_id":"2","arg1":"0.5","arg2":"-1","time":"0"})",
                                  R"({"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5","time":"1.0"})"}));
    frames(1);
    ASSERT_TRUE(battle->turn.speedChangeActive);
    const int waited = framesUntil([&] { return arrowsShown() == 1; }, 400);
    // A wait of 1.0 at speed 0.5 takes two real seconds, 2 * 60 = 120 frames. The tolerance covers
    // the frame run before the count begins.
    EXPECT_NEAR(waited, 120, 2) << "one second at half speed";
}

TEST_F(TutorialTest, HeldMessagesStopTheTimerAndTheFreezeStopsTheBalls) {
    startTutorial(stageOneScript({R"({"cmd_id":"7","time":"0.1"})", R"({"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0.5"})"}));
    BallSprite* ball = placeBall(2, 320, 700, {0, -120});
    ASSERT_GT(framesUntil([&] { return battle->phase.messagesHeld; }, 30), 0);
    const engine::Vec2 frozenAt = ball->getPosition();
    // Three seconds are far beyond the second command's 0.5 wait, and the ball would have fallen
    // 360 points, so both would show if they were not held.
    frames(180);
    EXPECT_EQ(arrowsShown(), 0u);
    EXPECT_EQ(ball->getPosition(), frozenAt);
    // These 180 frames make 3 seconds, and the 0.1 second before the hold lifts the timer above 3;
    // a timer stopped by the hold would stay near 0.1.
    EXPECT_GT(battle->phase.phaseTimer, 3) << "the turn's own clock runs on";
}

// One row of the event table. `raise` is a plain function pointer, so its lambdas cannot capture
// and receive the test and battle as arguments. The test calls it twice, so it has to work a
// second time.
struct ParkingCase {
    const char* name;
    const char* entryId;
    // Makes the event happen; nothing before.
    void (*raise)(TutorialTest&, QuestBattle&);
};

void PrintTo(const ParkingCase& c, std::ostream* out) { *out << c.name; }

// The fixture's helpers are protected, out of reach for the table's lambdas; these public methods
// open the needed ones to them. The lambdas cast TutorialTest& down to this class, which holds
// because the test passes *this.
class TutorialParkingTest : public TutorialTest, public ::testing::WithParamInterface<ParkingCase> {
public:
    void breakTheLastBall() {
        BallSprite* ball = placeBall(2, 320, 600);
        tap(320, 600);
        frames(2);
        ASSERT_TRUE(ball->hit);
    }
    void reachTheNextStage() { clearStage(); }
};

TEST_P(TutorialParkingTest, ACommandWaitsForItsEventAndRunsOnce) {
    const ParkingCase& event = GetParam();
    // For event "3" this gives {"entry_id":"3","cmd_id":"5","arg1":"0","time":"0.2"}.
    const std::string parked =
        std::string(R"({"entry_id":")") + event.entryId + R"(","cmd_id":"5","arg1":"0","time":"0.2"})";
    // Three stages, because the stage event is raised twice: from 1 to 2, then from 2 to 3.
    startTutorial(stageOneScript({parked, R"({"cmd_id":"13","arg1":"1","time":"0"})"}), {.stages = 3});
    // A mini-boss on the field keeps event "3" from firing, a ball event "4".
    BallSprite* flying = battle->ballLauncher.EnemyBallLaunch(4, 1, 0.5f, 1, nullptr, 0, 1, 0, 0, 0, 20);
    flying->setPosition(320, 800);
    flying->velocity = {0, 0};
    placeBall(1, 100, 500);
    // The 0.2 second wait takes 12 frames; after 20 the command has come due and been parked, and
    // the echo behind it has run.
    frames(20);
    EXPECT_TRUE(battle->tutorial.parkedCommands().hasKey(event.entryId));
    EXPECT_TRUE(battle->tutorial.commandEcho()) << "the script goes on past a parked command";
    EXPECT_EQ(battle->tapCombat.touchRules().touchMode, -1);

    event.raise(*this, *battle);
    frames(2);
    EXPECT_EQ(battle->tapCombat.touchRules().touchMode, 0) << "the event ran the parked command";
    EXPECT_FALSE(battle->tutorial.parkedCommands().hasKey(event.entryId));

    // Command 5 left mode 0, which refuses taps on balls, so the second raise could not break its
    // ball without this reset. It also makes a second run visible, as the mode would drop from -1
    // to 0 again.
    TouchRules open = battle->tapCombat.touchRules();
    open.touchMode = touch_mode::kAll;
    battle->tapCombat.setTouchRules(open);
    event.raise(*this, *battle);
    frames(2);
    EXPECT_EQ(battle->tapCombat.touchRules().touchMode, -1) << "and only once";
}

INSTANTIATE_TEST_SUITE_P(
    Events, TutorialParkingTest,
    ::testing::Values(
        ParkingCase{"NoFlyingEnemyLeft", "3",
                    [](TutorialTest&, QuestBattle& b) {
                        b.tapCombat.BallAllDelete(nullptr, true, false);
                    }},
        ParkingCase{"TheLastBallBroken", "4",
                    [](TutorialTest& t, QuestBattle& b) {
                        // The waiting ball at (100, 500) has to go first, or the ball broken next
                        // would not be the last one and event "4" would hold off.
                        b.tapCombat.BallAllDelete(nullptr, false, false);
                        static_cast<TutorialParkingTest&>(t).breakTheLastBall();
                    }},
        ParkingCase{"TheNextStageStarts", "5",
                    [](TutorialTest& t, QuestBattle&) { static_cast<TutorialParkingTest&>(t).reachTheNextStage(); }}),
    [](const ::testing::TestParamInfo<ParkingCase>& info) { return info.param.name; });

// The id 4 comes as a JSON number, yet the command is parked under the string key "4", the same
// key a quoted id gives.
TEST_F(TutorialTest, AnEntryIdWrittenAsANumberWaitsForTheSameEvent) {
    startTutorial(R"([{"1":[{"entry_id":4,"cmd_id":3,"arg1":3,"arg2":0.5,"arg3":0.5,"time":0.1}]}])");
    frames(12);
    EXPECT_TRUE(battle->tutorial.parkedCommands().hasKey("4"));
    placeBall(2, 320, 600);
    tap(320, 600);
    frames(2);
    EXPECT_EQ(arrowsShown(), 1u);
}

TEST_F(TutorialTest, AWindowParkedForTheStageStartHoldsItUntilOk) {
    startTutorial(stageOneScript({R"({"entry_id":"5","cmd_id":"0","mes":"次のステージへ","arg1":"0","arg2":"0.5","arg3":"0.5","time":"0"})"}),
                  {.stages = 2});
    // clearStage cannot be used here: it waits for the next tap phase, which the parked window
    // holds back until OK.
    for (engine::Ref* object : *battle->enemies) static_cast<EnemyStates*>(object)->hp = 0;
    battle->judgeEnemyAllDeath();
    ASSERT_GT(framesUntil([&] { return battle->tutorial.commandWindow() != nullptr; }, 600), 0);
    EXPECT_EQ(battle->phase.phaseStep, 0) << "the stage start waits at its first step";
    // Five more seconds show that the start is truly held and not just slow; the stage number also
    // stays at 1 until OK is pressed.
    frames(300);
    EXPECT_EQ(battle->phase.phaseStep, 0);
    EXPECT_EQ(battle->stage.stageNo, 1);

    pressOk();
    ASSERT_GT(framesUntil([&] { return battle->phase.battlePhase == phase::kTapPhase; }, 600), 0);
    EXPECT_EQ(battle->stage.stageNo, 2);
}

TEST_F(TutorialTest, ANewStageStartsItsOwnCommandsAndClearsTheArrows) {
    startTutorial(R"([{"1":[{"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0"}],
                        "2":[{"cmd_id":"13","arg1":"1","time":"0.5"}]}])",
                  {.stages = 2});
    frames(2);
    ASSERT_EQ(arrowsShown(), 1u);
    clearStage();
    EXPECT_EQ(arrowsShown(), 0u);
    EXPECT_TRUE(battle->phase.tutorialCommandSchedule.on);
    // clearStage returns as the new tap phase begins, so the count starts with the phase's clock:
    // 0.5 seconds are 30 frames.
    const int waited = framesUntil([&] { return battle->tutorial.commandEcho(); }, 120);
    EXPECT_NEAR(waited, 30, 2) << "stage 2's first wait, on its tap phase's clock";
}

TEST_F(TutorialTest, ARunningTimerKeepsTheNextStageFromStartingItsOwnCommands) {
    // Stage 1's last command is still waiting when the stage ends; when it
    // comes due, it takes stage 2's first command instead.
    startTutorial(R"([{"1":[{"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0"},
                            {"cmd_id":"13","arg1":"1","time":"5"}],
                        "2":[{"cmd_id":"4","time":"30"}]}])",
                  {.stages = 2});
    frames(2);
    clearStage();
    EXPECT_EQ(arrowsShown(), 1u) << "the stage change did not start stage 2's commands";
    // The limit of 600 frames is 10 seconds, too short for the 30 second wait written in stage 2's
    // command. The arrow can vanish in time only if stage 1's 5 second wait sets the removal off.
    ASSERT_GT(framesUntil([&] { return battle->tutorial.commandArrows().count() == 0; }, 600), 0)
        << "stage 2's arrow removal ran when the old wait ran out";
    EXPECT_FALSE(battle->tutorial.commandEcho()) << "stage 1's command was skipped";
}

// The script's outer array holds a plain list in place of an object keyed by stage number, so both
// stages get the same array object. Commands leave it as they run: the arrow is gone, and the 200
// second wait keeps the second command in it.
TEST_F(TutorialTest, OneListServesEveryStageAndIsUsedUp) {
    startTutorial(R"([[{"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0"},
                       {"cmd_id":"13","arg1":"1","time":"200"}]])",
                  {.stages = 2});
    frames(2);
    EXPECT_EQ(battle->getStageCommand(1), battle->getStageCommand(2));
    EXPECT_EQ(battle->getStageCommand(2)->count(), 1u);
    // The host's table keeps the whole script: the battle ran its own copy.
    const auto* hostList = i_input_m_tutorial_command->at<engine::Array>(0);
    ASSERT_TRUE(hostList);
    EXPECT_EQ(hostList->count(), 2u);
}

}  // namespace
}  // namespace tutorial_test
