// Damage boss skills (effects 0 to 2): the party's hit, a certain kill with
// the knock-out rule, and hits and outright kills of the enemies the target
// type selects.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EnemySkillFixture.h"
#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;

// The skill text is a fragment of JSON members with a leading comma, which the test appends to the
// members it sets itself. The name becomes part of the test's name, so it must be unique in its
// suite and hold no spaces or punctuation.
struct PartyHitCase {
    const char* name;
    std::string skill;
    float partyHp;  // after the skill fired at the enemy's creation
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print the raw bytes of the case.
void PrintTo(const PartyHitCase& c, std::ostream* out) { *out << c.name; }

class BossSkillPartyHitTest : public EnemySkillTest, public ::testing::WithParamInterface<PartyHitCase> {};

// The owner has turn attack 30 and 500 HP; the skill fires as it is created.
TEST_P(BossSkillPartyHitTest, TheAmountComesFromTheEffect) {
    startTapPhase({.enemies = {{.extra = bossSkill(",\"kick_time_value\":0" + GetParam().skill)}}});
    EXPECT_FLOAT_EQ(battle->playerStatus->hp, GetParam().partyHp);
}

// From 1000 HP: turn attack 30 x 2 leaves 940; a tenth of the owner's 500 HP leaves 950; 77.9 is
// cut to 77 and leaves 923. Target type 1 costs the party nothing, while type 11 deals the
// fixture's standard value of 100 and leaves 900.
INSTANTIATE_TEST_SUITE_P(
    Effects, BossSkillPartyHitTest,
    ::testing::Values(PartyHitCase{"TurnAttackTimesValue", ",\"effect\":0,\"value\":2", 940},
                      PartyHitCase{"ShareOfTheOwnersHp", ",\"effect\":1,\"value\":0.1", 950},
                      PartyHitCase{"FixedValueIsCutToAWholeNumber", ",\"effect\":2,\"value\":77.9", 923},
                      PartyHitCase{"EnemyTargetsSpareTheParty", ",\"effect\":2,\"target_type\":1", 1000},
                      PartyHitCase{"TypesTenAndElevenHitThePartyToo", ",\"effect\":2,\"target_type\":11", 900}),
    [](const ::testing::TestParamInfo<PartyHitCase>& info) { return info.param.name; });

class BossSkillDamageTest : public EnemySkillTest {
protected:
    // A certain kill of the party fired 0.1 s into the tap phase.
    QuestBattle& certainKill() {
        // A value of -1 marks the certain kill instead of an amount. The 0.1 s charge gives the
        // caller time to set up the battle, such as the one-up, before the skill fires; with 0 it
        // would fire inside this call.
        startTapPhase({.enemies = {{.extra = bossSkill(",\"kick_time_value\":0.1,\"value\":-1")}}});
        return *battle;
    }
    int framesToFire() {
        // The charge takes about 6 frames, so the limit of 60 is reached only when the skill does
        // not fire at all.
        return framesUntil([&] { return stageEnemies().at(0)->bossSkill->skillActive; }, kFramesPerSecond);
    }
};

TEST_F(BossSkillDamageTest, ACertainKillEmptiesThePartyAndStartsTheGameOver) {
    QuestBattle& b = certainKill();
    ASSERT_GT(framesToFire(), 0);
    EXPECT_EQ(b.playerStatus->hp, 0);
    EXPECT_TRUE(b.phase.pauseFlag) << "the battle stands still";
    EXPECT_TRUE(b.phase.gameOverStepSchedule.on);
    // The game over is scheduled from its first step, so its step counter must be back at 0.
    EXPECT_EQ(b.phase.phaseStep, 0);
}

TEST_F(BossSkillDamageTest, AHeldOneUpRevivesThePartyAfterACertainKill) {
    QuestBattle& b = certainKill();
    // Must be set between the start and the firing. The kill uses it up: the party returns with
    // its full 1000 HP and the flag is cleared.
    b.turn.oneUp = true;
    ASSERT_GT(framesToFire(), 0);
    EXPECT_FLOAT_EQ(b.playerStatus->hp, 1000);
    EXPECT_FALSE(b.turn.oneUp);
    EXPECT_FALSE(b.phase.gameOverStepSchedule.on);
}

TEST_F(BossSkillDamageTest, InvincibilityKeepsTheBattleGoingAfterACertainKill) {
    // Invincibility does not prevent the damage: HP still falls to 0, but neither the game over
    // nor the pause follows. KillingEveryEnemyClearsTheStage relies on this.
    nativeSetMutekiFlag(1);
    QuestBattle& b = certainKill();
    ASSERT_GT(framesToFire(), 0);
    EXPECT_EQ(b.playerStatus->hp, 0);
    EXPECT_FALSE(b.phase.gameOverStepSchedule.on);
    EXPECT_FALSE(b.phase.pauseFlag);
    nativeSetMutekiFlag(0);
}

struct EnemyHitCase {
    const char* name;
    std::string skill;
    // Both enemies start from 500 HP, so 500 means that the skill passed this one over.
    float ownerHp;   // the owner (element 1, slot 0) after the skill
    float otherHp;   // the other enemy (element 2, slot 1)
};

void PrintTo(const EnemyHitCase& c, std::ostream* out) { *out << c.name; }

class BossSkillEnemyHitTest : public EnemySkillTest, public ::testing::WithParamInterface<EnemyHitCase> {};

// Two enemies of 500 HP and defence 5; the skill fires 0.1 s into the tap phase.
TEST_P(BossSkillEnemyHitTest, TheSelectedEnemiesTakeTheAmountUnreduced) {
    // The ids carry the element in their third digit: 201001 is element 1 and 202002 element 2,
    // which the target_attr case depends on.
    startTapPhase({.enemies = {{.id = 201001, .extra = bossSkill(",\"kick_time_value\":0.1" + GetParam().skill)},
                               {.id = 202002, .extra = ""}}});
    ASSERT_GT(framesUntil([&] { return stageEnemies().at(0)->bossSkill->skillActive; }, kFramesPerSecond), 0);
    EXPECT_FLOAT_EQ(stageEnemies().at(0)->hp, GetParam().ownerHp);
    EXPECT_FLOAT_EQ(stageEnemies().at(1)->hp, GetParam().otherHp);
}

// A value of 50 takes 500 to 450 in spite of the defence of 5; with the defence applied it would
// be 455. Effect 1 takes 500 x 0.2 = 100 from the owner itself. In the last case the value of 1
// alone would leave 499, so the 0 comes from the negative value2.
INSTANTIATE_TEST_SUITE_P(
    Targets, BossSkillEnemyHitTest,
    ::testing::Values(EnemyHitCase{"EveryEnemyWithoutDefence", ",\"target_type\":1,\"value\":50", 450, 450},
                      EnemyHitCase{"TheNeighbourOnly", ",\"target_type\":2,\"value\":50", 500, 450},
                      EnemyHitCase{"OneElementOnly", ",\"target_type\":1,\"value\":50,\"target_attr\":2", 500, 450},
                      EnemyHitCase{"TheOwnerBleeds", ",\"target_type\":0,\"effect\":1,\"value\":0.2", 400, 500},
                      EnemyHitCase{"ANegativeValue2KillsOutright", ",\"target_type\":2,\"value\":1,\"value2\":-1",
                                   500, 0}),
    [](const ::testing::TestParamInfo<EnemyHitCase>& info) { return info.param.name; });

TEST_F(BossSkillDamageTest, KillingEveryEnemyClearsTheStage) {
    startTapPhase({.enemies = {{.id = 201001, .extra = bossSkill(",\"kick_time_value\":0.1,\"value\":-1"
                                                                ",\"target_type\":10")},
                               {.id = 202002, .extra = ""}}});
    // Target type 10 kills the party too, so invincibility must be on before the skill fires;
    // otherwise the game over would compete with the stage clear that is awaited here.
    nativeSetMutekiFlag(1);
    // Waits for the next stage's schedule rather than for the skill, because the clear is the
    // outcome under test.
    ASSERT_GT(framesUntil([&] { return battle->phase.nextStageStartSchedule.on; }, kFramesPerSecond), 0);
    for (EnemyStates* enemy : stageEnemies()) {
        EXPECT_EQ(enemy->hp, 0);
        EXPECT_TRUE(enemy->dead);
    }
    EXPECT_EQ(battle->playerStatus->hp, 0) << "type 10 hits the party as well";
    nativeSetMutekiFlag(0);
}

}  // namespace
}  // namespace combat_test
