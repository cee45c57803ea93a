// The status displays on an enemy: poison smoke puffing around it, hidden
// and shown again or removed; the big-bang flare; the delayed explosions.
#include "PlayerHpFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/EnemyStates.h"
#include "combat/StatusDisplayTags.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

class EnemyStatusDisplayTest : public PlayerHpTest {
protected:
    // Starts a battle and runs it to the tap phase on each call, so a test calls it once and keeps
    // the pointer; it also sets the battle member used afterwards.
    EnemyStates* firstEnemy() { return startTapPhase().enemies->at<EnemyStates>(0); }
};

TEST_F(EnemyStatusDisplayTest, PoisonSmokePuffsAroundTheEnemy) {
    EnemyStates* enemy = firstEnemy();
    battle->setPoisonEffect(enemy, 8, 0.125f);
    engine::Node* smoke = enemy->getChildByTag(status_tag::kPoisonSmoke);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getPosition(),
              engine::Vec2(enemy->getContentSize().width / 2, enemy->getContentSize().height / 2));
    ASSERT_EQ(smoke->getChildrenCount(), 8u);
    for (engine::Node* puff : smoke->getChildren()) {
        // Puff positions are relative to the smoke node, which sits at the middle of the enemy, so
        // this is the distance from the enemy's centre.
        const float radius = std::hypot(puff->getPositionX(), puff->getPositionY());
        EXPECT_GE(radius, 29.5f);
        EXPECT_LE(radius, 100);
        EXPECT_FALSE(puff->isVisible()) << "every puff waits for its start";
    }
    // Every puff starts within its period (1 s), the later half 0.7 s later.
    std::vector<bool> seen(8, false);
    // 120 frames are 2 s, more than the 1 s period plus the 0.7 s delay. Each puff's visibility is
    // remembered across frames, because a look at the last frame alone would miss a puff that is
    // hidden just then.
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        for (size_t index = 0; index < seen.size(); ++index)
            if (smoke->getChildren()[index]->isVisible()) seen[index] = true;
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool shown) { return shown; }));

    // With false the smoke is hidden but stays a child of the enemy, which lets the next call show
    // the same node; with true it leaves the enemy altogether.
    battle->removePoisonEffect(enemy, false);
    EXPECT_FALSE(smoke->isVisible());
    battle->setPoisonEffect(enemy, 8, 0.125f);
    EXPECT_EQ(enemy->getChildByTag(status_tag::kPoisonSmoke), smoke) << "the smoke is shown again, not rebuilt";
    EXPECT_TRUE(smoke->isVisible());
    battle->removePoisonEffect(enemy, true);
    EXPECT_EQ(enemy->getChildByTag(status_tag::kPoisonSmoke), nullptr);
}

TEST_F(EnemyStatusDisplayTest, SmokeWithoutPuffsOrPeriodIsHarmless) {
    EnemyStates* enemy = firstEnemy();
    battle->setPoisonEffect(enemy, 4, 0);
    // The first smoke has to go before the second is set: a smoke still under the tag is reused,
    // as the test above shows, and the call with no puffs would not build its own.
    battle->removePoisonEffect(enemy, true);
    battle->setPoisonEffect(enemy, 0, 0.125f);
    frames(30);
    EXPECT_EQ(enemy->getChildByTag(status_tag::kPoisonSmoke)->getChildrenCount(), 0u);
}

TEST_F(EnemyStatusDisplayTest, TheBigbangFlareGrowsOverTwoAndAHalfSeconds) {
    EnemyStates* enemy = firstEnemy();
    battle->setBigbangEffect(enemy, true);
    // Held, so that a new holder cannot take its address.
    engine::RefPtr<engine::Node> holder(enemy->getChildByTag(status_tag::kBigbang));
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* flare = static_cast<engine::Sprite*>(holder->getChildren()[0]);
    EXPECT_EQ(flare->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(flare->getScaleX(), 0);
    // After 1 s of the 2.5 s, steady growth would have reached 40 * 0.4 = 16. A scale below 4
    // therefore shows the slow start.
    frames(60);
    EXPECT_LT(flare->getScaleX(), 40 * 0.1f) << "eased in";
    EXPECT_EQ(flare->getOpacity(), 255);
    // 60 + 92 = 152 frames, about 2.53 s, which is just past the end of the growth.
    frames(92);
    EXPECT_FLOAT_EQ(flare->getScaleX(), 40);
    EXPECT_EQ(flare->getOpacity(), 0) << "it fades out after 2 s";

    battle->setBigbangEffect(enemy, true);
    EXPECT_NE(enemy->getChildByTag(status_tag::kBigbang), holder.get()) << "a new flare replaces the old";
    EXPECT_EQ(holder->getParent(), nullptr);
    battle->setBigbangEffect(enemy, false);
    EXPECT_EQ(enemy->getChildByTag(status_tag::kBigbang), nullptr);
}

TEST_F(EnemyStatusDisplayTest, TheDelayedExplosionsRunUntilTurnedOff) {
    EnemyStates* enemy = firstEnemy();
    battle->setDelayBleakEffect(enemy, true);
    engine::Node* bursts = enemy->getChildByTag(status_tag::kDelayedExplosions);
    ASSERT_NE(bursts, nullptr);
    // Hidden by hand so that the second call has something to do: it must show the existing node
    // again, where the flare is replaced by a new one.
    bursts->setVisible(false);
    battle->setDelayBleakEffect(enemy, true);
    EXPECT_EQ(enemy->getChildByTag(status_tag::kDelayedExplosions), bursts);
    EXPECT_TRUE(bursts->isVisible());
    frames(60);
    // Still one action although the effect was turned on twice, so the repeated call did not stack
    // a second loop on the node.
    EXPECT_EQ(bursts->getNumberOfRunningActions(), 1u) << "it repeats forever";
    battle->setDelayBleakEffect(enemy, false);
    EXPECT_EQ(enemy->getChildByTag(status_tag::kDelayedExplosions), nullptr);
}

TEST_F(EnemyStatusDisplayTest, AMissingEnemyGetsNothing) {
    startTapPhase();
    battle->setPoisonEffect(nullptr, 8, 0.125f);
    battle->removePoisonEffect(nullptr, true);
    battle->setBigbangEffect(nullptr, true);
    battle->setDelayBleakEffect(nullptr, true);
    // The frame after the calls gives anything they might have left behind a chance to run. The
    // test has no expectations and passes by getting through.
    frames(1);
}

}  // namespace
}  // namespace combat_test
