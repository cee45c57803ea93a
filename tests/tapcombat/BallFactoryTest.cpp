// The factories of the special roles: attack balls and their ghosts, vulcan
// shots, player-versus-player shots and the enemy skill projectiles, and the
// spin that attack balls run.
#include <gtest/gtest.h>

#include "BallFixture.h"
#include "combat/CharaSprite.h"
#include "engine/core/TextureCache.h"
#include "tapcombat/BallSprite.h"

namespace tapcombat_test {
namespace {

using BallFactoryTest = BallSceneTest;

// Goes through the shared cache, so a ball that took its picture from there holds this same
// pointer and the tests can compare textures by address.
engine::Texture2D* bundled(const char* name) { return engine::TextureCache::shared().addImage(name); }

TEST_F(BallFactoryTest, AttackBallCarriesTheMembersElementAndPower) {
    CharaSprite* member = CharaSprite::create();
    member->element = 2;
    member->subElement = 5;
    member->power = 1234.9;
    // The fraction is there on purpose: the damage check expects 1234.9f, so a factory that cut
    // the power to a whole 1234 would fail.
    member->subPower = 55;
    member->setPosition(200, 150);

    // The second argument chooses between the member's two pairs of values: false takes element 2
    // with power 1234.9, true takes element 5 with power 55. The third argument comes back as
    // memberIndex.
    BallSprite* ball = BallSprite::getLaunchBall(member, false, 3);
    EXPECT_TRUE(ball->playerBall);
    EXPECT_EQ(ball->ballElement, 2);
    EXPECT_FLOAT_EQ(ball->damage, 1234.9f);
    EXPECT_EQ(ball->memberIndex, 3);
    EXPECT_FALSE(ball->subElement);
    EXPECT_EQ(ball->getPosition(), engine::Vec2(200, 150));
    EXPECT_EQ(ball->velocity, engine::Vec2(0, 1200));
    EXPECT_EQ(ball->getColor(), BallSprite::getElementColor(2));
    EXPECT_EQ(ball->getTexture(), bundled("tama2.png"));
    EXPECT_EQ(ball->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_TRUE(ball->spinning);
    EXPECT_FALSE(ball->trailA);

    BallSprite* sub = BallSprite::getLaunchBall(member, true, 3);
    EXPECT_EQ(sub->ballElement, 5);
    EXPECT_FLOAT_EQ(sub->damage, 55);
    EXPECT_TRUE(sub->subElement);
    // A missing member gives no ball at all, so callers have to check the result before using it.
    EXPECT_EQ(BallSprite::getLaunchBall(nullptr, false, 0), nullptr);
}

// The spin shows only as a change of the horizontal scale: it narrows from 3 to 0.5 and widens
// again while the vertical scale stays at 3. The ball has to be on the scene, because its actions
// advance with the frames.
TEST_F(BallFactoryTest, AttackBallSpinsAboutItsVerticalAxisAfterFadingIn) {
    CharaSprite* member = CharaSprite::create();
    member->element = 1;
    BallSprite* ball = onScene(BallSprite::getLaunchBall(member, false, 0));
    EXPECT_EQ(ball->getOpacity(), 0);
    // The frame counts here fit 60 frames a second with one extra frame that starts the actions: 7
    // frames give 6/60 = 0.1 s, 13 give 0.2 s and 16 give 0.25 s.
    frames(7);  // 0.1 s: squeezed to half its width
    EXPECT_NEAR(ball->getScaleX(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->getScaleY(), 3);
    frames(6);  // 0.2 s: back to full width
    EXPECT_NEAR(ball->getScaleX(), 3, 1e-4f);
    // These bring the total to 16 frames, or 0.25 s, by which time the fade from 0 to 255 is
    // complete.
    frames(3);
    EXPECT_EQ(ball->getOpacity(), 255);
}

TEST_F(BallFactoryTest, GhostCopiesTheAttackBallsLook) {
    CharaSprite* member = CharaSprite::create();
    member->element = 4;
    BallSprite* ball = BallSprite::getLaunchBall(member, false, 0);
    // Unequal scales and a negative angle differ from a new sprite's defaults, so an attribute the
    // ghost failed to copy would show up below.
    ball->setScale(1.5f, 3);
    ball->setRotation(-40);
    engine::Sprite* ghost = ball->getCharaBallAfter();
    EXPECT_EQ(ghost->getTexture(), bundled("tama2.png"));
    EXPECT_FLOAT_EQ(ghost->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(ghost->getScaleY(), 3);
    EXPECT_FLOAT_EQ(ghost->getRotation(), -40);
    EXPECT_EQ(ghost->getColor(), BallSprite::getElementColor(4));
    EXPECT_EQ(ghost->getBlendFunc(), engine::BlendFunc::additive());
}

// Unlike the player-versus-player shots, this one comes back outside the autorelease pool with a
// reference count of 1, so whoever creates it must release it.
TEST_F(BallFactoryTest, VulcanShotBelongsToItsCaller) {
    BallSprite* shot = BallSprite::BalkanCreate();
    EXPECT_FALSE(engine::AutoreleasePool::current().contains(shot));
    EXPECT_EQ(shot->referenceCount(), 1u);
    EXPECT_TRUE(shot->playerBall);
    EXPECT_TRUE(shot->balkanShot);
    EXPECT_EQ(shot->enemyType, kShotEnemyType);
    EXPECT_EQ(shot->moveType, 0);
    EXPECT_EQ(shot->getTexture(), bundled("balkan.png"));
    EXPECT_FLOAT_EQ(shot->getScaleX(), 2);
    EXPECT_EQ(shot->getOpacity(), 255);
    // Gives up the one reference the factory handed over; without this call the shot would leak.
    shot->release();
}

// The first argument picks the side: true gives a player ball with the blue tint, false a rival
// ball with the red one. Both are autoreleased, so the test has nothing to release.
TEST_F(BallFactoryTest, PlayerVersusPlayerShotIsTintedBySide) {
    BallSprite* own = BallSprite::PVPAttackCreate(true, 0);
    BallSprite* rival = BallSprite::PVPAttackCreate(false, 0);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(own));
    EXPECT_TRUE(own->playerBall);
    EXPECT_FALSE(rival->playerBall);
    EXPECT_FALSE(own->balkanShot);
    EXPECT_EQ(own->getColor(), (engine::Color3B{132, 211, 255}));
    EXPECT_EQ(rival->getColor(), (engine::Color3B{255, 132, 132}));
    EXPECT_EQ(rival->getTexture(), bundled("hit_we.jpg"));
    EXPECT_EQ(rival->enemyType, kShotEnemyType);
}

// The two setup calls work on a ball that already exists and share their motion, element and
// flags. They differ in the picture and in the horizontal scale, which is 20 for the beam and 1
// for the ball.
TEST_F(BallFactoryTest, SkillProjectilesFallStraightAsABeamOrABall) {
    BallSprite* beam = BallSprite::create();
    beam->getEnemySkillBall();
    BallSprite* many = BallSprite::create();
    many->getEnemySkillBallMany();
    for (BallSprite* ball : {beam, many}) {
        EXPECT_TRUE(ball->skillBall);
        EXPECT_TRUE(ball->bounceX);
        EXPECT_EQ(ball->velocity, engine::Vec2(0, -200));
        EXPECT_EQ(ball->ballElement, 1);
        EXPECT_EQ(ball->moveType, 1);
        EXPECT_FALSE(ball->playerBall);
        // The anchor is the middle of the bottom edge, so the position of a projectile marks its
        // lowest point rather than its centre.
        EXPECT_EQ(ball->getAnchorPoint(), engine::Vec2(0.5f, 0));
    }
    EXPECT_EQ(beam->getTexture(), bundled("b3_2.png"));
    EXPECT_FLOAT_EQ(beam->getScaleX(), 20);
    EXPECT_FLOAT_EQ(beam->getScaleY(), 1);
    EXPECT_EQ(many->getTexture(), bundled("b3_3.png"));
    EXPECT_FLOAT_EQ(many->getScaleX(), 1);
}

TEST_F(BallFactoryTest, NewBallStartsAtTheTopCentreFadingIn) {
    BallSprite* fresh = BallSprite::create();
    // The state straight after create, before any setup call has given the ball a role.
    EXPECT_FALSE(fresh->bounceX || fresh->hit || fresh->stopped || fresh->playerBall || fresh->target);
    EXPECT_EQ(fresh->memberIndex, 0);

    // Each value is different and the check reads the last one, so a copy that stopped early or
    // shifted the values would be noticed.
    float args[kBallMoveArgCount] = {1, 2, 3, 4, 5};
    BallSprite* ball = onScene(BallSprite::create());
    ball->getBallSprite(3, 2, false, 1, args, 1, 3, false);
    EXPECT_EQ(ball->getPosition(), engine::Vec2(320, 960));
    EXPECT_EQ(ball->velocity, engine::Vec2(200, -200));
    EXPECT_TRUE(ball->bounceX);
    EXPECT_EQ(ball->side, 1);
    EXPECT_FLOAT_EQ(ball->moveArgs[4], 5);
    // The trail samples start outside the visible field, so nothing shows there before the ball
    // has real positions to record.
    EXPECT_EQ(ball->trailPosA, engine::Vec2(-100, -100));
    EXPECT_EQ(ball->getOpacity(), 0);
    frames(16);  // 0.25 s
    EXPECT_EQ(ball->getOpacity(), 255);
}

}  // namespace
}  // namespace tapcombat_test
