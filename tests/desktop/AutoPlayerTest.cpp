// The automatic player in a real running scene: it taps what a person sees,
// with a human reaction time and scatter, and repeats itself for one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desktop/AutoPlayer.h"
#include "desktop/PlayerSkill.h"
#include "desktop/ScreenReader.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "tapcombat/BallSprite.h"

namespace {

using desktop::Touch;

// A touch with the index of the frame it was made before. The index starts at 0 in each call of
// play(), so it is not the scene's total frame count.
struct TimedTouch {
    int frame;
    Touch touch;
};

// Lets whole touch lists be compared with EXPECT_EQ. Coordinates are compared exactly, without a
// tolerance, because a repeated seed must give the very same values.
bool operator==(const TimedTouch& a, const TimedTouch& b) {
    return a.frame == b.frame && a.touch.phase == b.touch.phase && a.touch.id == b.touch.id &&
           a.touch.x == b.touch.x && a.touch.y == b.touch.y;
}

// The hit box of a ball for a finger tap with the example's tap size (20)
// on a straight-moving ball: 50 + 20 x 0.8 points from its centre.
constexpr float kHitReach = 66;

class AutoPlayerTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // At this size a surface point equals a design point apart from the flipped y axis, which
        // is what design() and the miss counting rely on.
        engine::GLView::sharedOpenGLView()->setFrameSize(640, 960);
        engine::Scene* scene = engine::Scene::create();
        // All nodes hang from this one layer, so a test can move or hide everything at once.
        field = engine::Node::create();
        scene->addChild(field);
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        // The view is shared between tests and some of them resize it, so the size is put back
        // before the engine is torn down.
        engine::GLView::sharedOpenGLView()->setFrameSize(640, 960);
        EngineTest::TearDown();
    }

    // The position is relative to the field, which matters once a test moves the field. Type 3 is
    // the plain enemy ball the player taps; the mini-boss test passes 4.
    BallSprite* addBall(float x, float y, int element = 1, int type = 3) {
        BallSprite* ball = BallSprite::create();
        ball->enemyType = type;
        ball->ballElement = element;
        ball->setPosition(x, y);
        field->addChild(ball);
        return ball;
    }

    // Plays `count` frames; `beforeFrame` moves the scene between frames.
    std::vector<TimedTouch> play(desktop::AutoPlayer& player, int count,
                                 const std::function<void(int)>& beforeFrame = nullptr) {
        std::vector<TimedTouch> touches;
        for (int frame = 0; frame < count; ++frame) {
            // The scene moves first, then the player looks at it, then the frame runs. A touch
            // with index n was therefore chosen after n + 1 calls of beforeFrame, which is why
            // expected positions below use frame + 1.
            if (beforeFrame) beforeFrame(frame);
            // Touches are only recorded and not passed on to the scene, so no ball ever breaks and
            // several players can be measured on the same field.
            for (const Touch& touch : player.touchesBeforeFrame()) touches.push_back({frame, touch});
            frames(1);
        }
        return touches;
    }

    // Keeps one entry per tap or hold, since each begins with a single press.
    static std::vector<TimedTouch> began(const std::vector<TimedTouch>& touches) {
        std::vector<TimedTouch> out;
        std::copy_if(touches.begin(), touches.end(), std::back_inserter(out),
                     [](const TimedTouch& t) { return t.touch.phase == Touch::Phase::Began; });
        return out;
    }

    // A surface point of the 640 x 960 test surface in design points.
    static engine::Vec2 design(const Touch& touch) { return engine::Vec2(touch.x, 960 - touch.y); }

    engine::Node* field = nullptr;
};

TEST_F(AutoPlayerTest, TapsABallInViewOnceItHasReactedAndLiftsTheFingerSoonAfter) {
    addBall(320, 600);
    // The ball stays unbroken after each run, so all three skills face the same scene.
    for (double skill : {0.0, 0.5, 1.0}) {
        desktop::AutoPlayer player(7, skill);
        // 90 frames are 1.5 s at 60 frames a second, longer than the slowest reaction accepted
        // below.
        std::vector<TimedTouch> touches = play(player, 90);
        ASSERT_GE(touches.size(), 2u) << "skill " << skill;
        const TimedTouch& press = touches[0];
        EXPECT_EQ(press.touch.phase, Touch::Phase::Began);
        // Nobody reacts within 0.12 s; even a beginner within about a second.
        EXPECT_GE(press.frame * kStep, 0.12f) << "skill " << skill;
        EXPECT_LE(press.frame * kStep, 1.1f) << "skill " << skill;
        // The second touch has to be the lift of the first: same finger, same spot, and at most 8
        // frames, about 0.13 s, later.
        const TimedTouch& lift = touches[1];
        EXPECT_EQ(lift.touch.phase, Touch::Phase::Ended);
        EXPECT_EQ(lift.touch.id, press.touch.id);
        EXPECT_EQ(lift.touch.x, press.touch.x);
        EXPECT_EQ(lift.touch.y, press.touch.y);
        EXPECT_GT(lift.frame, press.frame);
        EXPECT_LE(lift.frame - press.frame, 8);
    }
}

TEST_F(AutoPlayerTest, ReactsFasterAndTapsMoreOftenWithMoreSkill) {
    addBall(200, 500);
    addBall(450, 700, 2);
    // Results go out through references because ASSERT_FALSE needs a function returning void. A
    // failed assertion leaves only this lambda, not the test.
    auto measure = [&](double skill, double& firstTap, int& taps) {
        firstTap = 0;
        taps = 0;
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            desktop::AutoPlayer player(seed, skill);
            std::vector<TimedTouch> presses = began(play(player, 300));
            ASSERT_FALSE(presses.empty());
            // Dividing by the ten seeds makes firstTap a mean in seconds, while taps stays a total
            // over all ten runs. A first press at frame 12 is 0.2 s and adds 0.02.
            firstTap += presses[0].frame * kStep / 10;
            taps += int(presses.size());
        }
    };
    double expertReaction, beginnerReaction;
    int expertTaps, beginnerTaps;
    measure(1.0, expertReaction, expertTaps);
    measure(0.0, beginnerReaction, beginnerTaps);
    EXPECT_LT(expertReaction, 0.3);
    EXPECT_GT(beginnerReaction, 0.4);
    // The beginner's total is doubled: if it makes 60 taps, the expert must make at least 121.
    EXPECT_GT(expertTaps, beginnerTaps * 2);
}

// One way to make a ball untappable. The change may be made to the ball itself or to the layer
// that holds it, and the text names the case when it fails.
struct Unseen {
    std::string what;
    std::function<void(BallSprite&, engine::Node& field)> hide;
};

class AutoPlayerIgnoresTest : public AutoPlayerTest, public ::testing::WithParamInterface<Unseen> {};

TEST_P(AutoPlayerIgnoresTest, WhatAPlayerCannotTap) {
    BallSprite* ball = addBall(320, 600);
    // Applied before the player exists, so it never has a glimpse of a tappable ball to react to.
    GetParam().hide(*ball, *field);
    desktop::AutoPlayer player(7, 1.0);
    // No touch of any kind may come in two seconds, far longer than the reaction of a player with
    // full skill.
    EXPECT_TRUE(play(player, 120).empty()) << GetParam().what;
}

// Each case spoils one property of a ball that is otherwise tapped at (320, 600). Moving the layer
// by 700, for example, puts the ball at x = 1020, beyond the 640 points of the design width.
INSTANTIATE_TEST_SUITE_P(
    Balls, AutoPlayerIgnoresTest,
    ::testing::Values(
        Unseen{"a hidden ball", [](BallSprite& b, engine::Node&) { b.setVisible(false); }},
        Unseen{"a ball in a hidden layer", [](BallSprite&, engine::Node& f) { f.setVisible(false); }},
        Unseen{"a transparent ball", [](BallSprite& b, engine::Node&) { b.setOpacity(0); }},
        Unseen{"a ball scaled to nothing", [](BallSprite& b, engine::Node&) { b.setScaleY(0); }},
        Unseen{"a ball left of the screen", [](BallSprite& b, engine::Node&) { b.setPosition(-40, 600); }},
        Unseen{"a ball above the screen", [](BallSprite& b, engine::Node&) { b.setPosition(320, 1000); }},
        Unseen{"a ball moved off screen by its layer", [](BallSprite&, engine::Node& f) { f.setPosition(700, 0); }},
        Unseen{"a ball over the status panel", [](BallSprite& b, engine::Node&) { b.setPosition(320, 200); }},
        Unseen{"the party's own ball", [](BallSprite& b, engine::Node&) { b.playerBall = true; }},
        Unseen{"a spent ball", [](BallSprite& b, engine::Node&) { b.hit = true; }},
        Unseen{"an enemy skill projectile", [](BallSprite& b, engine::Node&) { b.skillBall = true; }},
        Unseen{"an enemy of the party", [](BallSprite& b, engine::Node&) { b.enemyType = 1; }},
        Unseen{"a vulcan shot", [](BallSprite& b, engine::Node&) { b.enemyType = 999; }}));

TEST_F(AutoPlayerTest, FindsBallsThroughTheirLayersAndTheViewsScale) {
    field->setPosition(100, 50);
    addBall(220, 550);  // at (320, 600) in the world
    // Halves the surface, so touches no longer equal design points: the ball at (320, 600) shows
    // at surface point (160, 180), since (960 - 600) / 2 = 180.
    engine::GLView::sharedOpenGLView()->setFrameSize(320, 480);
    desktop::AutoPlayer player(3, 1.0);
    std::vector<TimedTouch> presses = began(play(player, 60));
    ASSERT_FALSE(presses.empty());
    // Converted by the view rather than by design(), which holds for the 640 x 960 surface only.
    engine::Vec2 point = engine::GLView::sharedOpenGLView()->convertToDesign({presses[0].touch.x, presses[0].touch.y});
    EXPECT_LT(point.distance({320, 600}), kHitReach);
}

TEST_F(AutoPlayerTest, SurfacePointsMapBackToTheDesignPointsAimedAt) {
    engine::GLView& view = *engine::GLView::sharedOpenGLView();
    // The first two sizes have the 2:3 shape of the design; 1080 x 1920 is narrower and 1536 x
    // 2048 wider, so the mapping is also tried where the shapes differ.
    for (engine::Size frame : {engine::Size(640, 960), engine::Size(320, 480), engine::Size(1080, 1920),
                               engine::Size(1536, 2048)}) {
        view.setFrameSize(frame.width, frame.height);
        for (engine::Vec2 point : {engine::Vec2(0, 0), engine::Vec2(320, 600), engine::Vec2(640, 960)}) {
            engine::Vec2 back = view.convertToDesign(desktop::designToSurface(point));
            // The tolerance covers float rounding in the two conversions.
            EXPECT_NEAR(back.x, point.x, 1e-3) << frame.width << "x" << frame.height;
            EXPECT_NEAR(back.y, point.y, 1e-3) << frame.width << "x" << frame.height;
        }
    }
}

// Balls scattered over the field; none breaks, so the player keeps tapping.
void scatterBalls(const std::function<BallSprite*(float, float, int)>& add) {
    // The balls run diagonally from (90, 320) to (540, 805) with elements 1, 2, 3, 4, 5, 1. The
    // callback lets one layout both fill the scene and tell missesOf where the balls are.
    for (int i = 0; i < 6; ++i) add(90.0f + 90 * i, 320.0f + 97 * i, 1 + i % 5);
}

int missesOf(const std::vector<TimedTouch>& presses) {
    std::vector<engine::Vec2> balls;
    // Replays the layout just to collect the centres; no ball is created, and the null result is
    // not used by scatterBalls.
    scatterBalls([&](float x, float y, int) {
        balls.emplace_back(x, y);
        return nullptr;
    });
    int misses = 0;
    for (const TimedTouch& press : presses) {
        engine::Vec2 point(press.touch.x, 960 - press.touch.y);
        // The reach is a square, not a circle: a tap 60 points off on both axes is a hit although
        // it is about 85 points from the centre.
        bool onABall = std::any_of(balls.begin(), balls.end(), [&](engine::Vec2 b) {
            return std::abs(b.x - point.x) <= kHitReach && std::abs(b.y - point.y) <= kHitReach;
        });
        if (!onABall) ++misses;
    }
    return misses;
}

TEST_F(AutoPlayerTest, MissesOftenAtLowSkillAndRarelyAtHighSkill) {
    // Both players see the same unbroken balls, so the difference in misses comes from skill.
    scatterBalls([&](float x, float y, int element) { return addBall(x, y, element); });
    desktop::AutoPlayer beginner(11, 0.0);
    std::vector<TimedTouch> beginnerTaps = began(play(beginner, 3600));
    desktop::AutoPlayer expert(11, 1.0);
    std::vector<TimedTouch> expertTaps = began(play(expert, 3600));
    // Enough taps are required first, so that the shares below are not decided by a few of them
    // and there is no division by zero.
    ASSERT_GT(beginnerTaps.size(), 50u);
    ASSERT_GT(expertTaps.size(), 150u);
    // Of 100 taps the beginner must miss at least 9 and the expert at most 3.
    EXPECT_GT(double(missesOf(beginnerTaps)) / beginnerTaps.size(), 0.08);
    EXPECT_LT(double(missesOf(expertTaps)) / expertTaps.size(), 0.04);
}

// Presses that land nearer `point` than any of `others`.
size_t pressesNear(const std::vector<TimedTouch>& presses, engine::Vec2 point, const std::vector<engine::Vec2>& others) {
    // A press counts only when it is strictly closer to the point than to each of the others; a
    // tie does not count.
    return size_t(std::count_if(presses.begin(), presses.end(), [&](const TimedTouch& press) {
        engine::Vec2 at(press.touch.x, 960 - press.touch.y);
        return std::all_of(others.begin(), others.end(),
                           [&](engine::Vec2 other) { return at.distance(point) < at.distance(other); });
    }));
}

TEST_F(AutoPlayerTest, FreeOfAChainGoesForTheColourWithTheMostBallsInView) {
    // The single ball of colour 1 is placed lowest on purpose: going by height alone would pick
    // it, going by colour first picks the ball at (450, 450).
    addBall(200, 400, 1);
    addBall(450, 450, 2);
    addBall(300, 800, 2);
    desktop::AutoPlayer expert(5, 1.0);
    std::vector<TimedTouch> presses = began(play(expert, 600));
    // Makes the nine-tenths share meaningful; with 40 presses, 36 must land nearest the expected
    // ball.
    ASSERT_GT(presses.size(), 30u);
    // The lowest ball is the only one of its colour: the player starts its
    // chain with the colour of two, the lowest ball of it first.
    EXPECT_GE(pressesNear(presses, {450, 450}, {{200, 400}, {300, 800}}), presses.size() * 9 / 10);
}

// The chain display as the quest battle shows it: the " CHARGE" caption with
// the run's count beside it and the gauge below, in the colour of the
// element being chained, as long as the share of chain time left.
struct ChainDisplayNodes {
    engine::Label* caption = nullptr;
    engine::Label* count = nullptr;
    engine::Sprite* back = nullptr;
    engine::Sprite* gauge = nullptr;
};

// Each node is the child of the one before: caption, count, back, gauge. Hiding the caption
// therefore hides the whole display.
ChainDisplayNodes addChainDisplay(engine::Node& field, int chains, int element, float timeShare) {
    ChainDisplayNodes nodes;
    nodes.caption = engine::Label::create(" CHARGE", "histrical_L.ttf", 30);
    nodes.caption->setPosition(320, 380);
    field.addChild(nodes.caption);
    // The number is followed by a space, so a reader of the label has to cope with it.
    nodes.count = engine::Label::create(std::to_string(chains) + " ", "histrical_L.ttf", 40);
    nodes.caption->addChild(nodes.count);
    nodes.back = engine::Sprite::create("chainG_back.png");
    // The back has the element's colour as well as the gauge, so the element can still be told
    // when the gauge has shrunk to nothing.
    nodes.back->setColor(BallSprite::getElementColor(element));
    nodes.count->addChild(nodes.back);
    nodes.gauge = engine::Sprite::create("chainG_g.png");
    nodes.gauge->setColor(BallSprite::getElementColor(element));
    nodes.gauge->setScaleX(timeShare);
    nodes.back->addChild(nodes.gauge);
    return nodes;
}

// A broken ball waiting in a chain group: grey and still.
BallSprite* addSpentBall(engine::Node& field, float x, float y) {
    BallSprite* ball = BallSprite::create();
    ball->enemyType = 3;
    // The element is fixed at 3, so in a display of another element the chain's colour cannot have
    // come from this ball.
    ball->ballElement = 3;
    ball->hit = true;
    ball->setPosition(x, y);
    field.addChild(ball);
    return ball;
}

TEST_F(AutoPlayerTest, ReadsTheChainDisplayAndTheBrokenBallsWaiting) {
    // Count 2, element 4 and half the time left are three distinct values, so a mix-up of the
    // readings would show.
    ChainDisplayNodes display = addChainDisplay(*field, 2, 4, 0.5f);
    addSpentBall(*field, 320, 600);
    desktop::ScreenReader reader;
    const desktop::ScreenView& view = reader.read();
    ASSERT_TRUE(view.chain.has_value());
    EXPECT_EQ(view.chain->chains, 2);
    EXPECT_EQ(view.chain->element, 4);
    EXPECT_FLOAT_EQ(view.chain->timeShare, 0.5f);
    ASSERT_EQ(view.spentBalls.size(), 1u);
    EXPECT_TRUE(view.targets.empty()) << "a broken ball is no target";

    // The gauge runs out: the colour still shows on its back.
    display.gauge->setScaleX(0);
    // The scene has changed, so the display is read again instead of using the earlier view.
    EXPECT_EQ(reader.read().chain->element, 4);
    EXPECT_EQ(reader.read().chain->timeShare, 0);
    // A colour that is no element's.
    display.back->setColor(engine::Color3B{10, 20, 30});
    // Element 0 means that the colour matched none; the chain itself is still reported.
    EXPECT_EQ(reader.read().chain->element, 0);
    // A hidden display shows nothing.
    display.caption->setVisible(false);
    EXPECT_FALSE(reader.read().chain.has_value());
}

TEST_F(AutoPlayerTest, KeepsToTheColourItIsChainingWhileBrokenBallsWait) {
    // The display is what sets this test apart from the one for a free player: without it, the two
    // balls of element 2 would win by number.
    addChainDisplay(*field, 1, 1, 0.9f);
    addSpentBall(*field, 100, 650);
    addBall(200, 800, 1);
    addBall(450, 400, 2);
    addBall(300, 450, 2);
    desktop::AutoPlayer expert(5, 1.0);
    std::vector<TimedTouch> presses = began(play(expert, 600));
    ASSERT_GT(presses.size(), 30u);
    // The balls of the other colour are lower and more, but the chain in hand is red.
    EXPECT_GE(pressesNear(presses, {200, 800}, {{450, 400}, {300, 450}}), presses.size() * 9 / 10);
}

TEST_F(AutoPlayerTest, WaitsALittleForAnotherBallOfItsColourThenLetsTheChainGo) {
    // This one ball serves both halves of the test. It is first tapped by a player with no chain,
    // then held back from by one whose chain has another colour.
    addBall(450, 600, 2);
    // Taken from the skill table, so the limits below follow it when the patience is tuned.
    const double patience = desktop::PlayerSkill::at(1.0).patienceSeconds;
    desktop::AutoPlayer free(9, 1.0);
    // Has to run before the chain display is added, as it gives the reaction time without a chain.
    std::vector<TimedTouch> unchained = began(play(free, 120));
    ASSERT_FALSE(unchained.empty());
    EXPECT_LT(unchained[0].frame * kStep, patience / 2) << "without a chain in hand the player taps at once";

    addChainDisplay(*field, 0, 3, 0.9f);
    addSpentBall(*field, 100, 650);
    // A new player with the same seed, so the later first press comes from the chain on screen and
    // not from other random draws.
    desktop::AutoPlayer chaining(9, 1.0);
    std::vector<TimedTouch> presses = began(play(chaining, 300));
    ASSERT_FALSE(presses.empty());
    // No ball of the chain's colour comes: the player holds off for its
    // patience, then lets the chain go and breaks the other colour.
    EXPECT_GE(presses[0].frame * kStep, patience - kStep);
    EXPECT_LE(presses[0].frame * kStep, patience + 0.1);
    EXPECT_LT(design(presses[0].touch).distance({450, 600}), kHitReach);
}

TEST_F(AutoPlayerTest, BreaksABallAboutToLandBeforeWaitingForItsColour) {
    addChainDisplay(*field, 1, 3, 0.9f);
    addSpentBall(*field, 100, 650);
    // Colour 2 does not fit the chain of colour 3, so a player that only waited for its colour
    // would let this ball land.
    BallSprite* falling = addBall(450, 500, 2);
    desktop::AutoPlayer expert(9, 1.0);
    // The ball falls at 240 points a second: about a second from the line.
    std::vector<TimedTouch> presses =
        began(play(expert, 60, [&](int) { falling->setPositionY(falling->getPositionY() - 4); }));
    ASSERT_FALSE(presses.empty());
    // Less than half the patience shows that the player did not sit out the wait.
    EXPECT_LT(presses[0].frame * kStep, desktop::PlayerSkill::at(1.0).patienceSeconds / 2);
    // The ball has already moved frame + 1 times when the press is chosen: for a press at frame 11
    // it is at y = 500 - 4 x 12 = 452.
    engine::Vec2 ballThen(450, 500 - 4.0f * float(presses[0].frame + 1));
    EXPECT_LT(design(presses[0].touch).distance(ballThen), kHitReach);
}

TEST_F(AutoPlayerTest, HoldsOffWhileThePartysAttackFlies) {
    addBall(320, 600, 1);
    BallSprite* attack = addBall(320, 300, 2);
    // The flag turns this ball into the party's attack. The other ball stays tappable, so only the
    // attack can hold the player off.
    attack->playerBall = true;
    desktop::AutoPlayer player(7, 1.0);
    EXPECT_TRUE(began(play(player, 120)).empty());
    attack->removeFromParent();
    // The same player goes on, so this shows that the pause ends once the attack is gone.
    EXPECT_FALSE(began(play(player, 60)).empty());
}

// Balls that fall through the field and come back at the top, as a timetable sends them.
std::function<void(int)> fallingBalls(const std::vector<BallSprite*>& balls) {
    // The list is copied into the returned function, which is called long after the argument has
    // gone. It holds plain pointers, so the balls must outlive it.
    return [balls](int) {
        for (size_t i = 0; i < balls.size(); ++i) {
            engine::Vec2 p = balls[i]->getPosition();
            // Each ball falls one point per frame faster than the one before: 2, 3 and 4 points,
            // or 120, 180 and 240 a second. Their order in height keeps changing.
            p.y -= 2.0f + float(i);
            if (p.y < 240) p.y = 900;
            balls[i]->setPosition(p);
        }
    };
}

TEST_F(AutoPlayerTest, OneSeedGivesTheSameTouchesAndOthersDiffer) {
    std::vector<BallSprite*> balls = {addBall(120, 900, 1), addBall(320, 700, 2), addBall(520, 500, 3)};
    auto run = [&](uint64_t seed) {
        // The previous run left the balls elsewhere. Without putting them back, a second run of
        // seed 7 would differ because of the scene.
        balls[0]->setPosition(120, 900);
        balls[1]->setPosition(320, 700);
        balls[2]->setPosition(520, 500);
        desktop::AutoPlayer player(seed, desktop::kDefaultSkill);
        return play(player, 900, fallingBalls(balls));
    };
    std::vector<TimedTouch> first = run(7);
    // Guards against lists that are equal only because they are nearly empty.
    ASSERT_GT(began(first).size(), 20u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    EXPECT_NE(run(9), first);
}

TEST_F(AutoPlayerTest, LeavesTheBattlesRandomSequenceAlone) {
    std::vector<BallSprite*> balls = {addBall(120, 900, 1), addBall(320, 700, 2)};
    // Engine and player get the same seed, yet the player must draw from a generator of its own.
    engine::Random::shared().seed(42);
    desktop::AutoPlayer player(42, 0.3);
    // The player must have been active, otherwise the untouched sequence would prove nothing.
    ASSERT_FALSE(play(player, 600, fallingBalls(balls)).empty());
    // The first number drawn after the run. It must equal the first number after a fresh seeding
    // with 42, so a draw by the player would shift the sequence and show.
    uint32_t next = engine::Random::shared().next();
    engine::Random::shared().seed(42);
    EXPECT_EQ(next, engine::Random::shared().next());
}

TEST_F(AutoPlayerTest, HoldsAThumbOnAMiniBossAndFollowsItWhileTheOtherTapsBalls) {
    // Type 4 is the mini-boss, which is held rather than tapped. It moves 1.5 points a frame, 90 a
    // second, to the right.
    BallSprite* boss = addBall(150, 700, 4, 4);
    addBall(500, 400, 2);
    desktop::AutoPlayer player(21, 0.5);
    std::vector<TimedTouch> touches = play(player, 240, [&](int) { boss->setPositionX(boss->getPositionX() + 1.5f); });

    ASSERT_FALSE(touches.empty());
    // The hold has to come before the first tap on the plain ball, so the very first touch is
    // taken as the grab.
    const TimedTouch& grab = touches[0];
    ASSERT_EQ(grab.touch.phase, Touch::Phase::Began);
    // For a grab at frame 10 the mini-boss is at x = 150 + 1.5 x 11 = 166.5.
    EXPECT_LT(design(grab.touch).distance({150 + 1.5f * (grab.frame + 1), 700}), kHitReach);
    // Matched by finger id, because the other thumb's lifts come in between.
    auto release = std::find_if(touches.begin(), touches.end(), [&](const TimedTouch& t) {
        return t.touch.id == grab.touch.id && t.touch.phase == Touch::Phase::Ended;
    });
    ASSERT_NE(release, touches.end());
    float heldSeconds = (release->frame - grab.frame) * kStep;
    // These limits are 48 to 99 frames at 60 frames a second.
    EXPECT_GE(heldSeconds, 0.8f);
    EXPECT_LE(heldSeconds, 1.65f);
    // The thumb moved along with the mini-boss, rightwards.
    std::vector<float> xs;
    // Stops at the release, so moves of a later hold with the same finger id are not mixed in.
    for (auto t = touches.begin(); t != release; ++t)
        if (t->touch.id == grab.touch.id && t->touch.phase == Touch::Phase::Moved) xs.push_back(t->touch.x);
    ASSERT_GT(xs.size(), 10u);
    // Equal neighbours are allowed, so the thumb may rest for a moment but must not go back.
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    float bossXAtRelease = 150 + 1.5f * (release->frame + 1);
    // The thumb may trail by less than 40 points, about 26 frames of the mini-boss's movement.
    EXPECT_LT(std::abs(release->touch.x - bossXAtRelease), 40);
    // Meanwhile the other thumb broke balls.
    bool otherThumbTapped = std::any_of(touches.begin(), release, [&](const TimedTouch& t) {
        return t.touch.id != grab.touch.id && t.touch.phase == Touch::Phase::Began &&
               design(t.touch).distance({500, 400}) < kHitReach;
    });
    EXPECT_TRUE(otherThumbTapped);
}

class AutoPlayerEndPromptTest : public AutoPlayerTest {
protected:
    void SetUp() override {
        AutoPlayerTest::SetUp();
        // The two words are separated by a full-width space, U+3000, not by an ordinary one.
        prompt = engine::Label::create("TOUCH\u3000SCREEN", "histrical_L.ttf", 20);
        prompt->setPosition(320, 384);
        // Starts hidden, with a tappable ball beside it, so each test decides when the prompt
        // competes with the ball.
        prompt->setVisible(false);
        field->addChild(prompt);
        addBall(320, 600);
    }
    engine::Label* prompt = nullptr;
};

TEST_F(AutoPlayerEndPromptTest, TapsThePromptOnceItShowsInsteadOfTheBalls) {
    desktop::AutoPlayer player(7, 0.5);
    // Lets the player get busy with the ball first; the touches of this part are not checked.
    play(player, 120);
    prompt->setVisible(true);
    std::vector<TimedTouch> touches = play(player, 60);
    std::vector<TimedTouch> presses = began(touches);
    // Exactly one press in a second means neither a tap on the ball nor an early second tap on the
    // prompt.
    ASSERT_EQ(presses.size(), 1u);
    // The second play() counts from 0 again, at the moment the prompt appears, so this is the
    // reaction to the prompt.
    EXPECT_GE(presses[0].frame * kStep, 0.12f);
    EXPECT_LT(design(presses[0].touch).distance({320, 384}), 30);
    // Looks from the press onwards, since a finger still down from an earlier tap may be lifted
    // first.
    auto lift = std::find_if(touches.begin(), touches.end(), [&](const TimedTouch& t) {
        return t.touch.phase == Touch::Phase::Ended && t.frame >= presses[0].frame;
    });
    EXPECT_NE(lift, touches.end());
}

TEST_F(AutoPlayerEndPromptTest, TapsAgainAfterAPauseWhileThePromptStays) {
    prompt->setVisible(true);
    desktop::AutoPlayer player(7, 0.5);
    std::vector<TimedTouch> presses = began(play(player, 200));
    ASSERT_GE(presses.size(), 2u);
    // Half a frame of slack absorbs the rounding of the pause to whole frames.
    EXPECT_GE((presses[1].frame - presses[0].frame) * kStep, desktop::AutoPlayer::kPromptRetrySeconds - kStep / 2);
}

TEST_F(AutoPlayerEndPromptTest, DoesNotTapAPromptUnderAHiddenLayer) {
    prompt->setVisible(true);
    // The prompt's own flag stays on; only its parent is hidden. The ball is hidden with it, so no
    // touch at all may come.
    field->setVisible(false);
    desktop::AutoPlayer player(7, 0.5);
    EXPECT_TRUE(play(player, 120).empty());
}

}  // namespace
