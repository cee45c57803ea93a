// Tutorial scripts the host gets wrong: each has a defined outcome and the
// battle plays on. Scripts that run nothing (as a table), a command parked
// for an event that never comes, a finger whose target leaves the field, a
// finger with nothing to point at, and a very long run of commands.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TutorialFixture.h"
#include "quest/QuestBattle.h"

namespace tutorial_test {
namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; the script is handed to the battle as it stands.
struct IdleScript {
    const char* name;
    const char* script;
};

void PrintTo(const IdleScript& c, std::ostream* out) { *out << c.name; }

class TutorialIdleScriptTest : public TutorialTest, public ::testing::WithParamInterface<IdleScript> {};

TEST_P(TutorialIdleScriptTest, RunsNothingAndTheBattlePlaysOn) {
    startTutorial(GetParam().script);
    // 180 frames are 3 s, well past the longest wait in the table (0.5 s), so a command that was
    // merely late would show up here. The clock check below allows 0.1 s, or 6 frames, of slack.
    frames(180);
    EXPECT_FALSE(battle->tutorial.commandWindow());
    EXPECT_EQ(battle->tutorial.commandArrows().count(), 0u);
    EXPECT_FALSE(battle->tutorial.commandEcho());
    EXPECT_FALSE(battle->phase.tutorialCommandSchedule.on) << "no timer left running";
    EXPECT_EQ(battle->phase.battlePhase, phase::kTapPhase);
    EXPECT_GT(battle->phase.phaseTimer, 2.9f) << "the turn's clock runs";
}

// Most rows carry a valid command 13 where it must not be reached: under another stage, behind a
// wrong first element or behind a broken first command. Had it run, the command echo would be on.
// The last two rows show that a broken first command stops the whole list instead of being
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TutorialIdleScriptTest,
    ::testing::Values(
        IdleScript{"Empty", "[]"},
        IdleScript{"NoListForTheStage", R"([{"2":[{"cmd_id":"13","arg1":"1","time":"0"}]}])"},
        IdleScript{"TheStagesListIsNoList", R"([{"1":"13"}])"},
        IdleScript{"FirstElementNeitherListNorStages", R"(["13",[{"cmd_id":"13","arg1":"1","time":"0"}]])"},
        IdleScript{"FirstCommandHasNoNumber",
                   R"([{"1":[{"arg1":"1","time":"0.5"},{"cmd_id":"13","arg1":"1","time":"0"}]}])"},
        IdleScript{"FirstCommandIsNoRecord", R"([{"1":["13",{"cmd_id":"13","arg1":"1","time":"0"}]}])"}),
    [](const ::testing::TestParamInfo<IdleScript>& info) { return info.param.name; });

TEST_F(TutorialTest, ACommandParkedForAnEventThatNeverComesNeverRunsAndHoldsNothingUp) {
    // The entry_id parks the first command under key 9 until that event comes. Its restriction
    // would change touchMode, so the value -1 at the end proves that it never ran.
    startTutorial(R"([{"1":[{"entry_id":"9","cmd_id":"5","arg1":"0","time":"0"},
                            {"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0.5"}],
                        "2":[{"cmd_id":"13","arg1":"1","time":"0"}]}])",
                  {.stages = 2});
    // The arrow is due after 0.5 s, or 30 frames; 40 leave a margin.
    frames(40);
    EXPECT_EQ(arrowsShown(), 1u) << "the rest of the stage's script ran";
    clearStage();
    frames(2);
    EXPECT_TRUE(battle->tutorial.commandEcho()) << "the next stage's script runs";
    EXPECT_EQ(battle->tapCombat.touchRules().touchMode, -1) << "the parked command never ran";
    EXPECT_TRUE(battle->tutorial.parkedCommands().hasKey("9"));
}

TEST_F(TutorialTest, AFingerWhoseTargetLeavesTheFieldPointsAgainOrLetsGo) {
    // The command looks around (0.5 x 640, 0.3 x 960) = (320, 288). The falling ball starts 12
    // points from there and the other one over 500, so the finger takes the falling ball first.
    // The wait of 0.1 s lets both balls reach the field before the search.
    startTutorial(stageOneScript({R"({"cmd_id":"11","arg1":"3","arg2":"0.5","arg3":"0.3","time":"0.1"})"}));
    BallSprite* falling = placeBall(1, 320, 300, {0, -400});
    BallSprite* other = placeBall(2, 100, 800);
    ASSERT_GT(framesUntil([&] { return battle->tapCombat.touchRules().tutorialTargetOnly; }, 30), 0);
    ASSERT_EQ(battle->tapCombat.touchRules().tutorialTarget.get(), falling);
    ASSERT_GT(framesUntil([&] { return falling->getParent() == nullptr; }, 120), 0) << "the ball reaches the party";
    // No frame runs between the ball leaving and this check, so the finger has to find its new
    // target in the very frame that removes the old one.
    EXPECT_EQ(battle->tapCombat.touchRules().tutorialTarget.get(), other);

    // Again no frame follows: deleting the balls must itself release the finger, or taps would
    // stay bound to a target that is gone.
    battle->tapCombat.BallAllDelete(nullptr, true, false);
    EXPECT_FALSE(battle->tapCombat.touchRules().tutorialTargetOnly) << "nothing left to point at: taps are free";
    EXPECT_FALSE(battle->fingerPointer->isVisible());
    BallSprite* later = placeBall(3, 320, 600);
    tap(320, 600);
    frames(2);
    EXPECT_TRUE(later->hit);
}

TEST_F(TutorialTest, AFingerWithNothingToPointAtStaysHiddenAndRestrictsNothing) {
    // No ball is placed, so kind 3, which picks a ball in the other tests, finds none. Kinds 4 and
    // 9 must end the same way, with the target kind back at 0.
    startTutorial(stageOneScript({R"({"cmd_id":"11","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0"})",
                                  R"({"cmd_id":"11","arg1":"4","arg2":"0.5","arg3":"0.5","time":"0"})",
                                  R"({"cmd_id":"11","arg1":"9","arg2":"0.5","arg3":"0.5","time":"0"})"}));
    frames(2);
    EXPECT_FALSE(battle->fingerPointer->isVisible());
    EXPECT_FALSE(battle->tapCombat.touchRules().tutorialTargetOnly);
    EXPECT_EQ(battle->tapCombat.touchRules().tutorialTargetKind, 0);
}

TEST_F(TutorialTest, OutsideATutorialStageTheFingerCommandDoesNothing) {
    startTutorial(R"([{"1":[{"cmd_id":"11","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0.1"}]}])",
                  {.tutorialStage = false});
    // The ball would be a valid target and 12 frames outlast the 0.1 s wait, so only the missing
    // tutorial stage can keep the finger away.
    placeBall(1, 320, 480);
    frames(12);
    EXPECT_FALSE(battle->fingerPointer) << "only a tutorial stage has the finger";
    EXPECT_FALSE(battle->tapCombat.touchRules().tutorialTargetOnly);
}

TEST_F(TutorialTest, ATimeStopThatNothingEndsEndsByItselfAfterHalfAMinute) {
    // Time stands still and the next command waits on the stopped clock:
    // no event, no command and no tap could end it.
    startTutorial(stageOneScript({R"({"cmd_id":"2","arg1":"0","arg2":"-1","time":"0"})",
                                  R"({"cmd_id":"13","arg1":"1","time":"1"})"}));
    // kLongestTimeStop is in seconds and is turned into frames here. The limit of 2400 frames is
    // 40 s, beyond the half minute expected.
    const int lasted = framesUntil([&] { return !battle->turn.speedChangeActive; }, 2400);
    EXPECT_NEAR(lasted, TutorialScript::kLongestTimeStop * 60, 2);
    EXPECT_FLOAT_EQ(battle->turn.speedChangeFactor, 1);
    // The next command's wait of 1 s only starts to count once time moves again, so it gets 90
    // frames from here.
    ASSERT_GT(framesUntil([&] { return battle->tutorial.commandEcho(); }, 90), 0) << "and the script goes on";
}

TEST_F(TutorialTest, ALongRunOfCommandsWithoutAWaitRunsInOneUpdate) {
    std::string list;
    constexpr int kCommands = 20000;
    // None of these commands waits, so the single frame below has to work through all 20000. The
    // command 13 at the end turns the echo on only if the run got that far.
    for (int i = 0; i < kCommands; ++i) list += R"({"cmd_id":"4","time":"0"},)";
    list += R"({"cmd_id":"13","arg1":"1","time":"0"})";
    // Here the first element is itself a list of commands instead of a record keyed by stage, and
    // it serves as the script of stage 1.
    startTutorial("[[" + list + "]]");
    frames(1);
    EXPECT_TRUE(battle->tutorial.commandEcho());
    EXPECT_EQ(battle->getStageCommand(1)->count(), 0u);
}

TEST_F(TutorialTest, AWaitThatIsNoNumberRunsAtOnce) {
    // Read as a float, nan fails every ordered comparison, so a wait tested the wrong way round
    // would never end. The arrow shows that it counts as no wait.
    startTutorial(stageOneScript({R"({"cmd_id":"13","arg1":"1","time":"0"})",
                                  R"({"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5","time":"nan"})"}));
    frames(2);
    EXPECT_EQ(arrowsShown(), 1u);
}

}  // namespace
}  // namespace tutorial_test
