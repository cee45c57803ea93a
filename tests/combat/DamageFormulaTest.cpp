// The damage a hit on an enemy comes to, and its application: the weak
// element doubles it, the defence (scaled by the defence skills) comes off,
// a poison skill raises it against a poisoned enemy, half a point rounds up,
// less than nothing is nothing; a fixed damage is what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/EnemyStates.h"
#include "combat/SkillValue.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

// Taken off in the cases below unless the defence is ignored or scaled.
constexpr int kEnemyDef = 100;

// The enemy is of element 2 with defence 100.
struct DamageCase {
    const char* name;
    int element;
    double damage;
    bool ignoreDefence;
    bool noPoisonBonus;
    // Runs after the skill values are reset and the poison flag is cleared; null when the case
    // needs no change.
    std::function<void(QuestBattle&, EnemyStates&)> setUp;
    double expected;
};

// In the cases below, a skill with target 6 raises a hit of element 1 and one with target 4 does
// not.
void poisonSkill(QuestBattle& battle, int target, double bonus) {
    battle.skillStore.conditionalSkillValues->setObject(SkillValue::create(3, bonus, target, 42, 1), "30101");
}

// The order of the steps shows in the numbers. Doubling comes before the defence: 1000 * 2 - 100 =
// 1900, where the other order would give 1800. A rate of 0.5 halves the defence, 1000 - 50 = 950,
// and its first index is the enemy's element, so a rate under index 1 leaves this enemy at 900. At
// the edge, 100.5 - 100 = 0.5 becomes 1, 100.4 - 100 = 0.4 becomes 0, and 50 - 100 = -50 becomes
// 0.
const std::vector<DamageCase> kDamageCases = {
    {"PowerLessDefence", 1, 1000, false, false, nullptr, 900},
    {"WeakElementDoublesBeforeDefence", 2, 1000, false, false, nullptr, 1900},
    {"DefenceRateScalesTheDefence", 1, 1000, false, false,
     [](QuestBattle& b, EnemyStates&) { b.skillStore.enemyDefenceRate[2][3] = 0.5f; }, 950},
    {"DefenceRateOfAnotherElementLeavesIt", 1, 1000, false, false,
     [](QuestBattle& b, EnemyStates&) { b.skillStore.enemyDefenceRate[1][3] = 0.5f; }, 900},
    {"IgnoredDefence", 1, 1000, true, false, nullptr, 1000},
    {"PoisonBonusAgainstAPoisonedEnemy", 1, 1000, false, false,
     [](QuestBattle& b, EnemyStates& e) {
         // The bonus also comes before the defence: 1000 * 1.5 - 100 = 1400, not 900 * 1.5 = 1350.
         poisonSkill(b, 6, 1.5);
         e.poisoned = true;
     },
     1400},
    {"NoPoisonBonusWhenAsked", 1, 1000, false, true,
     [](QuestBattle& b, EnemyStates& e) {
         poisonSkill(b, 6, 1.5);
         e.poisoned = true;
     },
     900},
    {"NoPoisonBonusAgainstAHealthyEnemy", 1, 1000, false, false, [](QuestBattle& b, EnemyStates&) { poisonSkill(b, 6, 1.5); },
     900},
    {"PoisonBonusOfAnotherElement", 1, 1000, false, false,
     [](QuestBattle& b, EnemyStates& e) {
         poisonSkill(b, 4, 1.5);
         e.poisoned = true;
     },
     900},
    {"HalfAPointRoundsUp", 1, 100.5, false, false, nullptr, 1},
    {"LessThanHalfAPointIsNothing", 1, 100.4, false, false, nullptr, 0},
    {"LessThanNothingIsNothing", 1, 50, false, false, nullptr, 0},
};

class DamageFormulaTest : public CombatTest {
protected:
    // The default hit points are far above the damage dealt by the tests that use it, so the enemy
    // survives them.
    QuestBattle& startAgainstOneEnemy(int hp = 100000) {
        return startAgainst({{{{partyEnemyId(2, 1), hp, kEnemyDef, ""}}, ""}});
    }
    // Counts over the whole host log, so the number adds up across the hits of a test.
    static long damageLines() {
        const std::vector<std::string> log = quest_test::hostMessages(host::command::kBattleLogAppend);
        return std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.starts_with("[EnemyDamage]");
        });
    }
};

TEST_F(DamageFormulaTest, TheDamageOfAHit) {
    QuestBattle& b = startAgainstOneEnemy();
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        // The cases share one battle, so each starts from reset values. Otherwise the defence rate
        // of 0.5 set by one case would turn a later 900 into 950.
        b.initSkillValue();
        EnemyStates& target = *enemy(0);
        // The poison flag sits on the enemy, not in the skill store, so it is cleared separately.
        target.poisoned = false;
        if (c.setUp) c.setUp(b, target);
        EXPECT_EQ(b.atkEnemyDmgCal(&target, c.element, c.damage, c.ignoreDefence, c.noPoisonBonus), c.expected);
    }
}

TEST_F(DamageFormulaTest, AHitDealsAtLeastOneAndCountsUnderItsElement) {
    QuestBattle& b = startAgainstOneEnemy();
    EnemyStates& target = *enemy(0);
    // The calculation alone rounds this 0.4 down to 0, as in the table above; the minimum of 1
    // comes in when the hit is applied.
    EXPECT_EQ(b.atkEnemyDmg(&target, 3, 100.4f, 400, false, false, false), 1) << "0.4 is raised to 1";
    EXPECT_EQ(b.atkEnemyDmg(&target, 3, 600, 400, false, false, false), 500);
    // 1 from the first hit and 600 - 100 = 500 from the second.
    EXPECT_EQ(target.hp, 100000 - 501);
    EXPECT_EQ(b.results.totalDamage.get(), 501u);
    // Totals are stored at element - 1, so element 3 counts at index 2.
    const uint64_t expected[] = {0, 0, 501, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(b.results.elementDamage)))
        << "only the attacking element's total grows";
    EXPECT_EQ(damageLines(), 2);
    EXPECT_EQ(target.damageLabelCount, 2) << "each hit's number flies another way";
}

TEST_F(DamageFormulaTest, AFixedDamageIgnoresTheDefenceAndNothingIsNotCounted) {
    QuestBattle& b = startAgainstOneEnemy();
    EnemyStates& target = *enemy(0);
    // The fifth argument marks the damage as fixed. A fixed 0 stays 0 and is not raised to 1.
    EXPECT_EQ(b.atkEnemyDmg(&target, 2, 0, 400, true, false, false), 0);
    EXPECT_EQ(b.results.totalDamage.get(), 0u);
    EXPECT_EQ(damageLines(), 0) << "a hit of nothing is not logged";
    EXPECT_EQ(b.atkEnemyDmg(&target, 0, 40, 400, true, false, false), 40) << "poison: no weak element, no defence";
    EXPECT_EQ(b.results.totalDamage.get(), 40u);
    EXPECT_EQ(b.results.elementDamage[0] + b.results.elementDamage[1], 0u) << "element 0 has no total of its own";
    // A negative damage is not raised to 1 either, although it is not fixed.
    EXPECT_EQ(b.atkEnemyDmg(&target, 1, -1, 400, false, false, false), 0) << "a twin ball deals nothing";
    EXPECT_EQ(target.hp, 100000 - 40);
}

TEST_F(DamageFormulaTest, AHitOnADeadEnemyShowsItsNumberAndDealsNothing) {
    // The second enemy stays alive, so the stage is not over when the first one dies between the
    // two hits.
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 500, kEnemyDef, ""}, {partyEnemyId(2, 2), 500, 0, ""}}, ""}});
    EnemyStates& target = *enemy(0);
    // 2000 - 100 = 1900 is returned and counted in full, although the enemy had 500 hit points.
    EXPECT_EQ(b.atkEnemyDmg(&target, 1, 2000, 400, false, false, false), 1900);
    EXPECT_TRUE(target.dead);
    EXPECT_EQ(b.atkEnemyDmg(&target, 1, 2000, 400, false, false, false), 0);
    // The number is shown for both hits, while the total and the log take in just the first.
    EXPECT_EQ(target.damageLabelCount, 2);
    EXPECT_EQ(b.results.totalDamage.get(), 1900u);
    EXPECT_EQ(damageLines(), 1);
}

}  // namespace
}  // namespace combat_test
