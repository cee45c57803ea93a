// The tap phase's status step through real frames: the poison ticks on the
// stage enemies, the shield display's tick and the members' skill charge.
#include <gtest/gtest.h>

#include "EnemySkillFixture.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/StatusDisplayTags.h"
#include "quest/QuestBattle.h"
#include "tapcombat/ShieldSprites.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr size_t kMemberSkillColumn = 3;

class EnemyStatusStepTest : public EnemySkillTest {
protected:
    // Two enemies of 500 HP and defence 5, in their tap phase.
    QuestBattle& twoEnemies() {
        // Fields not named here keep the defaults of StageEnemy, which is where the 500 HP and the
        // defence of 5 come from.
        return startTapPhase({.enemies = {{.id = 201001, .extra = ""}, {.id = 202002, .extra = ""}}});
    }
    // What poison effect 8 of the member skills writes: damage every `interval` seconds.
    void poison(float damage, float interval) {
        // Written straight into the skill store, so no member has to charge and use a skill first.
        battle->skillStore.poisonSlots[kMemberSkillColumn] = {damage, interval, 0};
    }
    float hpOf(size_t index) { return stageEnemies().at(index)->hp; }
};

TEST_F(EnemyStatusStepTest, PoisonHitsEveryLivingEnemyOnceAnIntervalForItsFixedDamage) {
    twoEnemies();
    poison(100, 2);
    const int first = framesUntil([&] { return hpOf(0) < 500; }, 3 * kFramesPerSecond);
    EXPECT_NEAR(first, 2 * kFramesPerSecond, 2);
    EXPECT_FLOAT_EQ(hpOf(0), 400) << "fixed damage: the defence takes nothing off";
    EXPECT_FLOAT_EQ(hpOf(1), 400);
    for (EnemyStates* enemy : stageEnemies()) {
        EXPECT_TRUE(enemy->poisoned);
        EXPECT_TRUE(enemy->getChildByTag(status_tag::kPoisonSmoke)) << "the smoke rises";
    }
    frames(2 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(hpOf(0), 300) << "one tick per interval";
}

TEST_F(EnemyStatusStepTest, PoisonDealsAtLeastOneAndSkipsTheDead) {
    twoEnemies();
    // Set before the poison is written, so the second enemy is already out when the first tick
    // comes.
    stageEnemies().at(1)->hp = 0;
    poison(0.4f, 0.5f);
    // 65 frames are about 1.08 s: the ticks at 0.5 s and 1 s fall inside, the one at 1.5 s does
    // not. The five spare frames keep the second tick off the edge. Each 0.4 is raised to 1, so
    // 500 becomes 498.
    frames(kFramesPerSecond + 5);
    EXPECT_FLOAT_EQ(hpOf(0), 498) << "two ticks of the least damage, 1";
    EXPECT_FLOAT_EQ(hpOf(1), 0);
    EXPECT_FALSE(stageEnemies().at(1)->poisoned);
}

TEST_F(EnemyStatusStepTest, PoisonWaitsWhileTheFieldIsStopped) {
    twoEnemies();
    poison(100, 0.5f);
    battle->turn.attackStopActive = true;
    // The timer is far longer than the 2 s run, so the stop cannot end by itself. Without it about
    // four ticks of 100 would land.
    battle->turn.attackStopTimer = 100;
    frames(2 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(hpOf(0), 500);
}

TEST_F(EnemyStatusStepTest, PoisonThatKillsTheLastEnemyClearsTheStage) {
    // With 50 HP the first tick of 100 is enough to kill.
    startTapPhase({.enemies = {{.hp = 50, .extra = ""}}});
    poison(100, 0.5f);
    ASSERT_GT(framesUntil([&] { return battle->phase.nextStageStartSchedule.on; }, 2 * kFramesPerSecond), 0);
    EXPECT_TRUE(stageEnemies().at(0)->dead);
}

TEST_F(EnemyStatusStepTest, TheShieldDisplayTicksTwentyTimesASecondOfTheClock) {
    startTapPhase();
    battle->skillStore.shieldFlags[2][kMemberSkillColumn][0] = true;
    battle->skillStore.shieldFlags[4][kMemberSkillColumn][0] = true;
    battle->setShieldEnable();
    ShieldSprites& shields = *battle->shields;
    ASSERT_TRUE(shields.isVisible());
    // Twenty ticks a second is one every three frames, so the sixth falls at frame 18 and the
    // twelfth at frame 36. Looking after 30 and then 50 frames lands between the lane's changes,
    // clear of the next one at frame 54.
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(shields.laneElement[0], 2) << "the sixth tick moves the lane to its first element";
    frames(kFramesPerSecond / 3);
    EXPECT_EQ(shields.laneElement[0], 4) << "and the next sixth tick to the next";
    EXPECT_EQ(shields.laneElement[1], ShieldSprites::kNoElement);
}

TEST_F(EnemyStatusStepTest, MemberSkillsChargeOverTimeExceptWhileTheFieldIsStopped) {
    startTapPhase();
    CharaSprite& leader = *members().at(0);
    giveMemberSkill(&leader, 10);
    frames(kFramesPerSecond);
    EXPECT_NEAR(leader.skillGauge, 10, 0.5f) << "10 percent a second";

    // The gauge already stands near 10, so another second of charging would bring it to about 20;
    // staying at 10 shows the stop.
    battle->turn.attackStopActive = true;
    battle->turn.attackStopTimer = 100;
    frames(kFramesPerSecond);
    EXPECT_NEAR(leader.skillGauge, 10, 0.5f);
    // The field stop is lifted first, so that the time stop alone has to hold the gauge in the
    // last second.
    battle->turn.attackStopActive = false;
    battle->skillStore.skillStopActive = true;
    frames(kFramesPerSecond);
    EXPECT_NEAR(leader.skillGauge, 10, 0.5f) << "nor during a time stop";
}

}  // namespace
}  // namespace combat_test
