// The motion patterns: each pattern's path over a few steps of `move`, the
// edge reactions, homing onto a target and the trail that follows a ball.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BallFixture.h"
#include "tapcombat/BallSprite.h"

namespace tapcombat_test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLaunchY = 870;

struct Checkpoint {
    int steps;
    float x, y;
};

struct MotionCase {
    std::string name;
    int pattern;
    std::vector<float> moveArgs;  // speed, a1, a2
    int side;
    float launchArg1, launchArg2;
    float startX;
    float dt;
    std::vector<Checkpoint> path;
};

// Paths worked out by hand from each pattern's rule, with steps whose
// timers add up exactly in binary (0.125, 0.25, 0.75 s).
const std::vector<MotionCase> kMotionCases = {
    {"Straight", 1, {300}, 0, 0, 0, 200, 0.125f, {{4, 200, 720}}},
    {"StraightNine", 9, {300}, 0, 0, 0, 200, 0.125f, {{4, 200, 720}}},
    {"StraightTen", 10, {300}, 0, 0, 0, 200, 0.125f, {{4, 200, 720}}},
    // No pattern: the creation velocity (200, -200), reflected at x = 640.
    {"NoPatternZero", 0, {300}, 0, 0, 0, 600, 0.125f, {{2, 650, 820}, {4, 590, 770}}},
    {"NoPatternSix", 6, {300}, 0, 0, 0, 600, 0.125f, {{2, 650, 820}, {4, 590, 770}}},
    {"NoPatternTwelve", 12, {300}, 0, 0, 0, 600, 0.125f, {{2, 650, 820}, {4, 590, 770}}},
    // Legs of 1 s (200 / 200) at 160 points per second sideways; 0.25 s pause, then back.
    {"ZigZag", 2, {200, 0.25f, 0.25f}, 1, 0, 0, 100, 0.125f, {{9, 280, 645}, {12, 280, 645}, {13, 260, 620}}},
    {"ZigZagWithoutPause", 2, {200, 0, 0.25f}, 1, 0, 0, 100, 0.125f,
     {{9, 280, 645}, {10, 280, 645}, {11, 260, 620}}},
    // Moves 0.25 s, stops 0.5 s.
    {"StopAndGo", 3, {400, 0.25f, 0.5f}, 0, 0, 0, 320, 0.125f, {{3, 320, 720}, {8, 320, 720}, {9, 320, 670}}},
    // Waits 0.25 s at y = 960 - 725 * 0.5, then speed 1 doubling (1 + 2 / 2) every 0.25 s up to 8.
    {"WarpOut", 4, {2, 8, 0.25f}, 0, 0.5f, 0, 320, 0.125f,
     {{2, 320, 597.5f}, {5, 320, 597.125f}, {7, 320, 596.625f}, {9, 320, 595.625f}, {12, 320, 592.625f}}},
    // Leftward at 100 on y = 960 - 725 * 0.2, dipping with a 3 s period.
    {"Horizontal", 5, {100}, 0, 0.2f, 0, 500, 0.75f, {{1, 425, 815}, {2, 350, 767.8761f}, {4, 200, 815}}},
    // Falling at 100, swinging with a 1 s half swing over 0.25 * 320 points.
    {"Sine", 7, {100, 1, 0.25f}, 1, 0, 0, 320, 0.25f,
     {{2, 364.4288f, 820}, {4, 320, 770}, {6, 212.7394f, 720}, {9, 320, 645}}},
    {"SineEight", 8, {100, 1, 0.25f}, 1, 0, 0, 320, 0.25f, {{4, 320, 770}, {9, 320, 645}}},
    {"SineEleven", 11, {100, 1, 0.25f}, 1, 0, 0, 320, 0.25f, {{4, 320, 770}, {9, 320, 645}}},
    {"SineWithoutSwingTime", 7, {100, 0, 0.25f}, 1, 0, 0, 320, 0.25f, {{4, 320, 770}}},
    // Rightward at 100 on y = 960 - 100, bobbing 50 points up and back each second.
    {"Bonus", -2, {100}, 1, 100, 0, 100, 0.25f, {{2, 150, 887.7680f}, {4, 200, 860}}},
};

class BallMotionTest : public BallSceneTest, public ::testing::WithParamInterface<MotionCase> {};

BallSprite* launchedBall(const MotionCase& c) {
    float args[kBallMoveArgCount] = {};
    for (size_t i = 0; i < c.moveArgs.size(); ++i) args[i] = c.moveArgs[i];
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(3, 1, false, c.pattern, args, c.side, 1, false);
    ball->launchArg1 = c.launchArg1;
    ball->launchArg2 = c.launchArg2;
    ball->setPosition(c.startX, kLaunchY);
    ball->moveInit(c.pattern);
    return ball;
}

TEST_P(BallMotionTest, FollowsItsPath) {
    const MotionCase& c = GetParam();
    BallSprite* ball = launchedBall(c);
    int steps = 0;
    for (const Checkpoint& point : c.path) {
        for (; steps < point.steps; ++steps) ball->move(c.dt);
        SCOPED_TRACE("after " + std::to_string(point.steps) + " steps");
        EXPECT_NEAR(ball->getPositionX(), point.x, 1e-3f);
        EXPECT_NEAR(ball->getPositionY(), point.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPattern, BallMotionTest, ::testing::ValuesIn(kMotionCases),
                         [](const ::testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

using BallEdgeTest = BallSceneTest;

TEST_F(BallEdgeTest, WarpOutReachesItsSpeedLimitAndStaysThere) {
    BallSprite* ball = launchedBall({"", 4, {2, 8, 0.25f}, 0, 0.5f, 0, 320, 0.125f, {}});
    for (int step = 0; step < 40; ++step) ball->move(0.125f);
    EXPECT_NEAR(ball->velocity.y, -8, 1e-4f);
    EXPECT_NEAR(ball->velocity.x, 0, 1e-4f);
}

TEST_F(BallEdgeTest, WarpOutTurnsToItsAngleAndBackAfterASideBounce) {
    BallSprite* ball = onScene(launchedBall({"", 4, {2, 8, 0}, 0, 0.5f, 30, 320, 0, {}}));
    frames(31);
    EXPECT_FLOAT_EQ(ball->getRotation(), -30);
    // A unit velocity 30 degrees from straight down, to the right.
    EXPECT_NEAR(ball->velocity.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ball->velocity.y, -std::cos(kPi / 6), 1e-5f);

    ball->setPositionX(650);
    ball->move(kStep);
    EXPECT_FLOAT_EQ(ball->getPositionX(), 640);
    frames(13);
    EXPECT_FLOAT_EQ(ball->getRotation(), 30);
}

TEST_F(BallEdgeTest, WarmCirclesOneTurnASecondAndReversesAfterThreeQuarters) {
    BallSprite* ball = launchedBall({"", -3, {100}, 0, 0.5f, 0, 320, 0, {}});
    EXPECT_FLOAT_EQ(ball->getPositionY(), 480);
    // Steps of a fifth of a half turn, clear of the 270-degree mark.
    const float step = 0.1f;
    ball->move(step);
    EXPECT_NEAR(ball->getPositionY(), 490, 1e-3f);  // first heading straight up
    EXPECT_FLOAT_EQ(ball->getRotation(), -64);      // heading 0.5 + 0.2π rad = 64.6°
    for (int n = 2; n <= 7; ++n) ball->move(step);
    EXPECT_EQ(ball->amplitude, 1);
    ball->move(step);  // 288 degrees turned
    EXPECT_EQ(ball->amplitude, -1);
    EXPECT_NEAR(ball->rate, 0.6f * kPi, 1e-4f);
    EXPECT_NEAR(ball->phase, 0.5f + 1.6f * kPi, 1e-4f);
    EXPECT_NEAR(ball->velocity.length(), 100, 1e-3f);
    ball->move(step);  // now turning the other way
    EXPECT_NEAR(ball->phase, 0.5f + 1.4f * kPi, 1e-4f);
}

TEST_F(BallEdgeTest, WarmTouchingTheTopIsClampedReflectedAndRestartsItsFirstTurn) {
    BallSprite* ball = launchedBall({"", -3, {100}, 0, 0.5f, 0, 320, 0, {}});
    ball->move(0.125f);
    ball->move(0.125f);
    const float phaseBefore = ball->phase;
    ball->setPositionY(965);
    const float upward = ball->velocity.y;
    ASSERT_GT(upward, 0);

    ball->move(0.125f);

    EXPECT_NEAR(ball->getPositionY(), 960 - upward * 0.125f, 1e-3f);
    EXPECT_EQ(ball->amplitude, -1);
    EXPECT_NEAR(ball->rate, kPi / 4, 1e-5f);
    EXPECT_NEAR(ball->phase, -phaseBefore - kPi / 4, 1e-5f);
}

// Attack balls and their twins leave at 0.6π and 0.4π and curve onto the target.
TEST_F(BallEdgeTest, HomingPairCurvesOntoTheTarget) {
    std::vector<BallSprite*> pair;
    for (float curve : {0.1f, -0.1f}) {
        BallSprite* ball = BallSprite::create();
        ball->getBallSprite(3, 0, true, 0, nullptr, 0, 2, false);
        ball->setPosition(320, 300);
        ball->targetPoint = {320, 800};
        ball->moveArgs[0] = 1000;
        ball->moveArgs[1] = curve;
        ball->moveInit(-1);
        pair.push_back(ball);
    }
    EXPECT_LT(pair[0]->velocity.x, 0);
    EXPECT_GT(pair[1]->velocity.x, 0);
    EXPECT_FLOAT_EQ(pair[0]->amplitude, 4);  // (800 - 300) / 125

    int steps = 0;
    while (pair[0]->getPositionY() < 800 && steps < 60) {
        for (BallSprite* ball : pair) ball->move(kStep);
        ++steps;
    }
    EXPECT_LT(steps, 40);
    EXPECT_NEAR(pair[0]->getPositionX(), 320, 20);
    EXPECT_NEAR(pair[0]->getPositionX() + pair[1]->getPositionX(), 640, 1e-2f);
    EXPECT_GT(pair[0]->moveArgs[0], 1000);  // it accelerates at every steering step
}

TEST_F(BallEdgeTest, HomingAtTheTargetsHeightHeadsStraightAtIt) {
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(3, 0, true, 0, nullptr, 0, 2, false);
    ball->setPosition(100, 500);
    ball->targetPoint = {500, 500};
    ball->moveArgs[0] = 1000;
    ball->moveArgs[1] = 0.1f;
    ball->moveInit(-1);
    for (int step = 0; step < 5; ++step) ball->move(kStep);
    EXPECT_TRUE(std::isfinite(ball->velocity.x) && std::isfinite(ball->velocity.y));
    EXPECT_GT(ball->velocity.x, 0);
}

TEST_F(BallEdgeTest, StoppedBallKeepsItsPlaceAndSpentBallNoLongerSteps) {
    BallSprite* ball = launchedBall({"", 3, {400, 0.25f, 0.5f}, 0, 0, 0, 320, 0, {}});
    ball->hit = true;
    ball->velocity = {0, 0};
    for (int step = 0; step < 10; ++step) ball->move(0.125f);
    EXPECT_EQ(ball->getPosition(), engine::Vec2(320, kLaunchY));
    EXPECT_FALSE(ball->stopped);  // the pattern step did not run
}

// Trail sprites move with the ball and jump to the last two samples every 0.075 s.
TEST_F(BallEdgeTest, TrailFollowsTheLastTwoSampledPositions) {
    float args[kBallMoveArgCount] = {100};
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(3, 1, false, 1, args, 0, 1, true);
    ASSERT_TRUE(ball->trailA && ball->trailB);
    EXPECT_EQ(ball->trailA->getPosition(), engine::Vec2(-100, -100));
    ball->setPosition(320, kLaunchY);
    ball->moveInit(1);
    for (int step = 0; step < 9; ++step) ball->move(0.05f);
    EXPECT_EQ(ball->trailA->getPosition(), engine::Vec2(320, 840));
    EXPECT_EQ(ball->trailB->getPosition(), engine::Vec2(320, 855));
    ball->move(0.05f);
    EXPECT_EQ(ball->trailA->getPosition(), engine::Vec2(320, 835));
    EXPECT_EQ(ball->trailB->getPosition(), engine::Vec2(320, 850));
}

}  // namespace
}  // namespace tapcombat_test
