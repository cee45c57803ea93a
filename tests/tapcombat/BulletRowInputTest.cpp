// Timetable rows and enemy move rows as a careless host may send them: each
// has a defined outcome (the row is skipped, or a fallback value is used)
// and nothing breaks the battle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BallFixture.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

constexpr float kAnyX = std::numeric_limits<float>::quiet_NaN();

struct RowCase {
    std::string name;
    BulletRowText row;
    bool launches;
    float x = kAnyX;  // where the ball stands after launch (NaN: not checked)
    std::vector<std::string> moveArgs = {"100"};
    int moveRowId = 1;
};

const std::vector<RowCase> kRowCases = {
    {"WellFormed", {}, true, 320},
    // A row without a key that says whose, when, where or what is skipped.
    {"NoPartyId", {.partyId = std::nullopt}, false},
    {"NoShootTime", {.shootTime = std::nullopt}, false},
    {"NoPosition", {.shootPosX = std::nullopt}, false},
    {"NoMoveType", {.moveType = std::nullopt}, false},
    {"NoAttr", {.attr = std::nullopt}, false},
    {"NoEnemyId", {.enemyId = std::nullopt}, false},
    // The side and the launch arguments fall back to 0.
    {"NoSideNorArguments", {.side = std::nullopt, .arg1 = std::nullopt, .arg2 = std::nullopt,
                            .arg3 = std::nullopt}, true, 320},
    // Text where a number belongs reads as the C library reads it: 0, or its leading number.
    {"TextTimeFiresAtOnce", {.shootTime = "soon"}, true, 320},
    {"TextPositionIsTheLeftEdge", {.shootPosX = "left"}, true, 0},
    {"LeadingNumberPosition", {.shootPosX = "0.75 of the width"}, true, 480},
    {"TextAttrNeverFires", {.attr = "fire"}, false},
    {"TextEnemyIdHasNoRole", {.enemyId = "zako"}, false},
    {"TextArgumentIsZero", {.arg1 = "high"}, true, 320},
    // Negative times fire at once, as if at 0; times that are no number never fire.
    {"NegativeTime", {.shootTime = "-5"}, true, 320},
    {"NaNTime", {.shootTime = "nan"}, false},
    {"InfiniteTime", {.shootTime = "inf"}, false},
    {"TimeBeyondSinglePrecision", {.shootTime = "1e39"}, false},
    // Positions off the screen are kept (a bouncing ball meets the edge);
    // positions that are no number are skipped.
    {"NegativePosition", {.shootPosX = "-0.25"}, true, 0},
    {"PositionPastTheRightEdge", {.shootPosX = "1.5"}, true, 640},
    {"NaNPosition", {.shootPosX = "nan"}, false},
    {"InfinitePosition", {.shootPosX = "-inf"}, false},
    {"NaNArgument", {.arg1 = "nan", .arg3 = "inf"}, true, 320},
    // A pattern the balls do not know keeps the creation velocity, when the
    // enemy move table has a row for it; without a row the row is skipped.
    {"UnknownPatternWithMoveRow", {.moveType = "6"}, true, kAnyX, {"100"}, 6},
    {"UnknownPatternWithoutMoveRow", {.moveType = "99"}, false},
    {"TypeDigitOfAPartyEnemy", {.enemyId = "201001"}, false},
    {"TypeDigitSix", {.enemyId = "601001"}, false},
    {"NegativeEnemyId", {.enemyId = "-301001"}, false},
    // Motion parameters that are no number are 0.
    {"TextSpeed", {}, true, 320, {"fast"}},
    {"NaNSpeed", {}, true, 320, {"nan", "inf"}},
    {"NoMotionParameters", {}, true, 320, {}},
};

class BulletRowInputTest : public LaunchTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(BulletRowInputTest, HasADefinedOutcome) {
    const RowCase& c = GetParam();
    addBattle();
    addMove(c.moveRowId, kPartyRank, c.moveArgs);
    addBulletRow(c.row);
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return battle.phase.phaseTimer > 1.5f; }), 0);

    EXPECT_EQ(battle.ballLauncher.firedCount(), 1u) << "the row is handled once in the turn";
    std::vector<BallSprite*> balls = ballsOf(battle);
    ASSERT_EQ(balls.size(), c.launches ? 1u : 0u);
    if (!c.launches) return;
    BallSprite* ball = balls[0];
    for (float value : {ball->getPositionX(), ball->getPositionY(), ball->velocity.x, ball->velocity.y,
                        ball->launchArg1, ball->launchArg2, ball->launchArg3})
        EXPECT_TRUE(std::isfinite(value));
    if (!std::isnan(c.x)) {
        EXPECT_FLOAT_EQ(ball->getPositionX(), c.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BulletRowInputTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

using BulletRowFallbackTest = LaunchTest;

TEST_F(BulletRowFallbackTest, UnknownPatternKeepsTheCreationVelocityAndBounces) {
    addBattle();
    addMove(6, kPartyRank, {"100"});
    addBulletRow({.shootTime = "0.1", .shootPosX = "0.9", .moveType = "6"});
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }), 0);
    BallSprite* ball = ballsOf(battle)[0];
    EXPECT_EQ(ball->velocity, engine::Vec2(200, -200));
    ASSERT_GT(framesUntil([&] { return ball->velocity.x < 0; }, 120), 0) << "it bounces off the right edge";
    EXPECT_LE(ball->getPositionX(), 640);
}

TEST_F(BulletRowFallbackTest, NegativeTimeIsNotCaughtUpOn) {
    addBattle();
    addMove(1, kPartyRank, {"100"});
    addBulletRow({.shootTime = "-1000"});
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }, 5), 0);
    EXPECT_GT(ballsOf(battle)[0]->getPositionY(), 860);
}

TEST_F(BulletRowFallbackTest, NonFiniteLaunchArgumentsAreZero) {
    addBattle();
    addMove(4, kPartyRank, {"2", "8", "0.25"});
    addBulletRow({.shootTime = "0.1", .moveType = "4", .arg1 = "nan", .arg2 = "-inf"});
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }), 0);
    BallSprite* ball = ballsOf(battle)[0];
    EXPECT_EQ(ball->launchArg1, 0);
    EXPECT_EQ(ball->launchArg2, 0);
    EXPECT_FLOAT_EQ(ball->getPositionY(), 960) << "a WarpOut ball with arg1 0 waits at the top";
}

}  // namespace
}  // namespace tapcombat_test
