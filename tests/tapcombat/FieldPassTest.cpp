// The ball pass: enemy balls that reach the bottom line hurt the party and
// go, balls beyond the side limits go, and an attack ball that reaches its
// enemy hands its damage over.
#include "TapFixture.h"

#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

class FieldPassTest : public TapTest {};

// At 600 points per second the ball drops 10 points a frame, so 30 frames cover the 300 points
// down to the bottom edge.
TEST_F(FieldPassTest, ABallThatReachesTheBottomLineHurtsThePartyOnce) {
    QuestBattle& b = startTapPhase();
    MyStates& player = *b.playerStatus;
    const float hpBefore = player.hp;
    BallSprite* ball = placeBall(1, 320, 300);
    ball->velocity = {0, -600};
    ASSERT_GT(framesUntil([&] { return !b.tapCombat.balls().containsObject(ball); }, 30), 0);
    EXPECT_FLOAT_EQ(player.hp, hpBefore - ball->damage);
    // Without this, a ball of damage 0 would satisfy the hit point check above without hurting
    // anyone.
    EXPECT_GT(ball->damage, 0);
    EXPECT_NEAR(player.protectionTime, 3.0f, 0.05f) << "the post-hit protection started";

    // The second ball needs at most half a second, well inside the 3 s of protection.
    BallSprite* second = placeBall(1, 320, 300);
    second->velocity = {0, -600};
    ASSERT_GT(framesUntil([&] { return !b.tapCombat.balls().containsObject(second); }, 30), 0);
    EXPECT_FLOAT_EQ(player.hp, hpBefore - ball->damage) << "a ball in the protection time bursts harmlessly";
}

TEST_F(FieldPassTest, BallsBeyondTheSideLimitsLeaveTheField) {
    QuestBattle& b = startTapPhase();
    BallSprite* right = placeBall(1, 900, 600);
    // A bouncing ball would be held at the screen edge and never get past the side limit.
    right->bounceX = false;
    right->velocity = {1200, 0};
    BallSprite* up = placeBall(1, 320, 900);
    up->velocity = {0, 600};
    frames(3);
    EXPECT_FALSE(b.tapCombat.balls().containsObject(right));
    EXPECT_EQ(right->getParent(), nullptr);
    EXPECT_TRUE(b.tapCombat.balls().containsObject(up)) << "the top of the screen is no limit";
}

TEST_F(FieldPassTest, AnAttackBallThatReachesItsEnemyDealsItsDamage) {
    QuestBattle& b = startTapPhase();
    auto* enemy = b.enemies->at<EnemyStates>(0);
    ASSERT_NE(enemy, nullptr);
    const double hpBefore = enemy->hp;
    BallSprite* shot = BallSprite::BalkanCreate();
    // Hands the creation reference to the pool, leaving the battle and the ball list as owners.
    shot->autorelease();
    shot->target = enemy;
    shot->damage = 40;
    // The ball starts 20 points below its enemy and flies 1200 / 60 = 20 points a frame, so it
    // arrives almost at once.
    shot->setPosition(enemy->getPositionX(), enemy->getPositionY() - 20);
    shot->velocity = {0, 1200};
    b.addChild(shot);
    // Being a child of the battle is not enough: the ball pass works on the balls in this list.
    b.tapCombat.addBall(shot);
    ASSERT_GT(framesUntil([&] { return !b.tapCombat.balls().containsObject(shot); }, 10), 0);
    EXPECT_DOUBLE_EQ(enemy->hp, hpBefore - 40);
}

}  // namespace
}  // namespace tapcombat_test
