// What the player may touch under the tutorial's restrictions, through real
// touches: the input modes (as a table), the finger's target, and a speed
// change that freezes the field; and the events that end a speed change.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TutorialFixture.h"
#include "combat/CharaSprite.h"
#include "quest/QuestBattle.h"

namespace tutorial_test {
namespace {

// One row of the input table. `restriction` is spliced into the command after its "time" entry, so
// text that is not empty has to begin with a comma: ,"arg1":"1" gives
// {"cmd_id":"5","time":"0","arg1":"1"}.
struct InputCase {
    const char* name;
    const char* restriction;  // command 5's arguments, or "" for none
    bool fireBallBreaks;      // a ball of element 1
    bool waterBallBreaks;     // a ball of element 3
    bool skillTapOpens;       // the tap on the member's box opens its skill confirmation
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class TutorialInputTest : public TutorialTest, public ::testing::WithParamInterface<InputCase> {};

// Both balls and the skill box are tried under one restriction, so a row shows what is refused as
// well as what is let through.
TEST_P(TutorialInputTest, TakesOnlyTheTouchesItAllows) {
    const InputCase& input = GetParam();
    startTutorial(stageOneScript({std::string(R"({"cmd_id":"5","time":"0")") + input.restriction + "}"}));
    // The restriction has to be in force before the first tap, or the tap would be judged by the
    // open rules.
    frames(1);
    BallSprite* fire = placeBall(1, 200, 600);
    BallSprite* water = placeBall(3, 440, 600);
    frames(1);
    tap(200, 600);
    frames(1);
    tap(440, 600);
    frames(1);
    EXPECT_EQ(fire->hit, input.fireBallBreaks);
    EXPECT_EQ(water->hit, input.waterBallBreaks);

    const auto* member = battle->partyMembers->at<CharaSprite>(0);
    // The confirmation window is checked without running a frame: the touch itself opens it.
    tap(member->getPositionX(), 40);
    EXPECT_EQ(battle->skillCheckWindow != nullptr, input.skillTapOpens);
}

// The "arg2" row differs from BallsOnly by the element alone: with "3" the ball of element 1 is
// refused and the one of element 3 still breaks. The last lambda turns the row names into test
// name suffixes, which have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, TutorialInputTest,
    ::testing::Values(InputCase{"NoRestriction", "", true, true, true},
                      InputCase{"Nothing", R"(,"arg1":"0")", false, false, false},
                      InputCase{"BallsOnly", R"(,"arg1":"1")", true, true, false},
                      InputCase{"BallsOfElementThreeOnly", R"(,"arg1":"1","arg2":"3")", false, true, false},
                      InputCase{"TargetsAndSkillsOnly", R"(,"arg1":"2")", false, false, true}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// Both balls have element 1, so position decides the first target: 0.3 * 640 and 0.6 * 960 give
// (192, 576), which is 8 and 4 points from `near` but 258 points to the side of `far`.
TEST_F(TutorialTest, TheFingerLimitsTapsToItsTargetAndFollowsTheBallsToTheLast) {
    startTutorial(stageOneScript({R"({"cmd_id":"11","arg1":"3","arg2":"0.3","arg3":"0.6","time":"0.1"})"}));
    BallSprite* near = placeBall(1, 200, 580);
    BallSprite* far = placeBall(1, 450, 580);
    // The 0.1 second wait takes about 6 frames at 60 a second; 30 leave room and still fail
    // quickly.
    ASSERT_GT(framesUntil([&] { return battle->tapCombat.touchRules().tutorialTargetOnly; }, 30), 0);
    ASSERT_EQ(battle->tapCombat.touchRules().tutorialTarget.get(), near);

    // The refused ball comes first, while the finger still points at the other one; after `near`
    // breaks, the same tap would be accepted.
    tap(450, 580);
    frames(2);
    EXPECT_FALSE(far->hit) << "a ball the finger does not point at is refused";
    tap(200, 580);
    frames(2);
    EXPECT_TRUE(near->hit);
    EXPECT_EQ(battle->tapCombat.touchRules().tutorialTarget.get(), far) << "the finger moved on";
    // With the 2 frames above, 15 frames or a quarter of a second have passed since the tap; the
    // finger now rests 10 points to the right of the ball's center.
    frames(13);
    EXPECT_EQ(battle->fingerPointer->getPosition(), engine::Vec2(460, 580));

    tap(450, 580);
    frames(2);
    EXPECT_TRUE(far->hit);
    EXPECT_FALSE(battle->fingerPointer->isVisible()) << "no ball left to point at";
    EXPECT_FALSE(battle->tapCombat.touchRules().tutorialTargetOnly) << "and taps are free again";
}

// An "arg2" of -1 gives the speed change no event to end it, so a tap could not be acted on and is
// not even recorded.
TEST_F(TutorialTest, AFrozenFieldTakesNoTapUnlessAnEventEndsTheFreeze) {
    startTutorial(stageOneScript({R"({"cmd_id":"2","arg1":"0","arg2":"-1","time":"0"})"}));
    frames(1);
    placeBall(1, 300, 600);
    touchBegan(300, 600);
    EXPECT_EQ(battle->tapCombat.taps().count(), 0u) << "time stands still and no end is set";
    touchEnded(300, 600);
    EXPECT_TRUE(battle->turn.speedChangeActive);
}

// "arg3" narrows the awaited balls to element 3. The ball of element 1 stays on the field to prove
// that it does not prolong the freeze.
TEST_F(TutorialTest, AFreezeThatEndsWhenTheBallsGoStillTakesTaps) {
    startTutorial(stageOneScript({R"({"cmd_id":"2","arg1":"0","arg2":"1","arg3":"3","time":"0"})"}));
    frames(1);
    BallSprite* water = placeBall(3, 300, 600);
    placeBall(1, 500, 600);
    frames(1);
    tap(300, 600);
    // The count is read before a frame runs: the tap is recorded at once, while the hit shows
    // after the frames below.
    EXPECT_EQ(battle->tapCombat.taps().count(), 1u);
    frames(2);
    EXPECT_TRUE(water->hit);
    EXPECT_FALSE(battle->turn.speedChangeActive) << "no ball of element 3 is left, one of element 1 is";
    EXPECT_FALSE(battle->tutorial.speedChangeEnd().endOnBallsGone);
}

// The penalty timer stands still with the field, so waiting it out is impossible; if it blocked
// taps here, the ball could not be broken and the freeze would not end.
TEST_F(TutorialTest, AMissInATimeStopThatWaitsForTheBallsHoldsNoTapBack) {
    nativeSetMissTapPenalty(0.5f);
    startTutorial(stageOneScript({R"({"cmd_id":"2","arg1":"0","arg2":"1","time":"0"})"}));
    frames(1);
    BallSprite* ball = placeBall(4, 300, 600);
    // No ball is near this point, the only one being 200 points away on both axes, so the tap
    // counts as a miss.
    tap(100, 400);
    frames(2);
    ASSERT_GT(battle->tapCombat.input().missPenaltyTimer, 0) << "a miss, whose penalty cannot run down";
    tap(300, 600);
    frames(2);
    EXPECT_TRUE(ball->hit);
    EXPECT_FALSE(battle->turn.speedChangeActive) << "the last ball broke";
}

TEST_F(TutorialTest, ASlowDownUntilTheNextTouchEndsAtTheTouch) {
    startTutorial(stageOneScript({R"({"cmd_id":"2","arg1":"0.3","arg2":"0","time":"0"})"}));
    frames(1);
    BallSprite* ball = placeBall(2, 320, 700, {0, -100});
    frames(60);
    // 100 points a second at 0.3 speed is 30 points in 60 frames, from 700 to 670. One frame at
    // full speed would add about 1.7 points, more than the tolerance.
    EXPECT_NEAR(ball->getPositionY(), 700 - 30, 1) << "a second at 0.3 speed";
    touchBegan(100, 400);
    // Checked before the finger lifts, which shows that the start of the touch ends the slowdown.
    // The touch is far from the ball, so the ball goes on falling and its full speed can be
    // measured.
    EXPECT_FALSE(battle->turn.speedChangeActive);
    touchEnded(100, 400);
    const float y = ball->getPositionY();
    frames(60);
    EXPECT_NEAR(ball->getPositionY(), y - 100, 1);
}

TEST_F(TutorialTest, ASlowDownUntilASkillEndsWhenAMemberSkillIsUsed) {
    startTutorial(stageOneScript({R"({"cmd_id":"2","arg1":"0.5","arg2":"2","time":"0"})"}));
    frames(1);
    tap(100, 600);
    ASSERT_TRUE(battle->turn.speedChangeActive) << "a touch does not end this one";
    // The skill is used directly, without the box and its confirmation window, so no further touch
    // can be taken for the cause of the ending.
    battle->skillUseAtChara(battle->partyMembers->at<CharaSprite>(0));
    EXPECT_FALSE(battle->turn.speedChangeActive);
    EXPECT_FALSE(battle->tutorial.speedChangeEnd().endOnSkill);
}

}  // namespace
}  // namespace tutorial_test
