// The boss stage's pinch music, checked when an attack ball hits: it starts
// once the last enemy alive is down to a fifth of its hit points.
#include "PlayerHpFixture.h"

#include "combat/EnemyStates.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace combat_test {
namespace {

constexpr int kPinchMusic = 1000;

class LowHpMusicTest : public PlayerHpTest {
protected:
    // An attack ball of `damage` flies into `enemy` and deals it.
    void shoot(EnemyStates* enemy, float damage) {
        BallSprite* shot = BallSprite::BalkanCreate();
        shot->autorelease();
        shot->target = enemy;
        shot->damage = damage;
        // The ball starts 20 below its target and moves straight up, so it meets the enemy well
        // inside the 10 frames allowed further down.
        shot->setPosition(enemy->getPositionX(), enemy->getPositionY() - 20);
        shot->velocity = {0, 1200};
        battle->addChild(shot);
        battle->tapCombat.addBall(shot);
        // Leaving the ball list counts as the hit. Past that point the pointer is only compared,
        // not followed, since the battle may have let go of the ball by then.
        if (framesUntil([&] { return !battle->tapCombat.balls().containsObject(shot); }, 10) < 0)
            ADD_FAILURE() << "the shot never arrived";
    }
    bool pinchMusicWithin(int frameCount) {
        return framesUntil([&] { return battle->sound->getCurrentBgm() == kPinchMusic; }, frameCount) > 0;
    }
};

TEST_F(LowHpMusicTest, TheLastEnemyAtAFifthOfItsHpStartsThePinchMusicOnce) {
    QuestBattle& b = startTapPhase();
    ASSERT_TRUE(b.phase.bossPinchMusicArmed) << "the only stage brings the boss";
    auto* enemy = b.enemies->at<EnemyStates>(0);
    // 500 - 399 leaves 101, one above the fifth of 100. The next shot of 1 lands exactly on 100,
    // so the pair pins down that the limit itself counts.
    shoot(enemy, 399);
    EXPECT_TRUE(b.phase.bossPinchMusicArmed) << "101 of 500 is more than a fifth";
    shoot(enemy, 1);
    EXPECT_FALSE(b.phase.bossPinchMusicArmed);
    // The cleared flag only shows that the change was set off. The new music becomes current
    // later, hence up to 600 frames, 10 s at 60 a second.
    EXPECT_TRUE(pinchMusicWithin(600)) << "the music fades over to the pinch theme";
}

TEST_F(LowHpMusicTest, TwoEnemiesAliveKeepTheMusic) {
    HpBattle setup;
    setup.enemyCount = 2;
    QuestBattle& b = startTapPhase(setup);
    ASSERT_EQ(b.enemies->count(), 2u);
    shoot(b.enemies->at<EnemyStates>(0), 490);
    shoot(b.enemies->at<EnemyStates>(1), 490);
    EXPECT_TRUE(b.phase.bossPinchMusicArmed);

    // Only the flag is set here, and that alone checks nothing. The shot of 1 that follows makes
    // the battle judge the hit points again, now with one enemy left.
    b.enemies->at<EnemyStates>(1)->dead = true;
    shoot(b.enemies->at<EnemyStates>(0), 1);
    EXPECT_FALSE(b.phase.bossPinchMusicArmed) << "the other one died";
}

TEST_F(LowHpMusicTest, AStageWithoutTheBossHasNoPinchMusic) {
    HpBattle setup;
    setup.stageCount = 2;
    QuestBattle& b = startTapPhase(setup);
    ASSERT_FALSE(b.phase.bossPinchMusicArmed);
    const int music = b.sound->getCurrentBgm();
    // 450 of 500 leaves 50, well under a fifth, so the low hit points cannot be what keeps the
    // music unchanged.
    shoot(b.enemies->at<EnemyStates>(0), 450);
    EXPECT_FALSE(pinchMusicWithin(300));
    EXPECT_EQ(b.sound->getCurrentBgm(), music);
}

}  // namespace
}  // namespace combat_test
