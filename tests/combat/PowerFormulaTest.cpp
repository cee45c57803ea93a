// The members' attack power: the attack value grown by the combo, times the
// skill rates of the element rounded to one decimal (awakening and exact
// rates unrounded), and its refresh for the elements charged this turn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CombatFixture.h"
#include "combat/AttackData.h"
#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/SkillValue.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

// The leader: element 1, attack value 1000.
struct PowerCase {
    const char* name;
    int combo;
    // Null where a case needs no skill; the loop checks this, because calling an empty
    // std::function throws.
    std::function<void(QuestBattle&)> setUp;
    double expected;
};

// The indices are side (0 the party, 1 the enemies), element and skill column, so this sets the
// party's rate for element 1 in column 0.
void rate(QuestBattle& b, float value) { b.skillStore.attackRate1[0][1][0] = value; }

// The record asks for a combo of at least 1 and multiplies by value2. The column decides the
// rounding: column 5, the awakenings, is left exact.
void comboSkill(QuestBattle& b, int column, double value2) {
    b.skillStore.comboSkillValues->setObject(SkillValue::create(1, value2, 1, 11, column), "10101");
}

// Each further combo adds 1.45, so combo 3 gives 1000 x (1 + 2 x 1.45) = 3900. The rounding cases
// depend on what a float really holds: 1.25 is exact and goes up to 1.3, 1.05f and 1.15f lie just
// below the half and go down to 1.0 and 1.1, and 1.45f lies just above it and goes up to 1.5.
const std::vector<PowerCase> kPowerCases = {
    {"ComboOneIsTheAttackValue", 1, nullptr, 1000},
    {"EachFurtherComboAddsTheComboFactor", 3, nullptr, 3900},
    {"RateRoundsDownBelowTheHalf", 1, [](QuestBattle& b) { rate(b, 1.24f); }, 1200},
    {"RateOfAQuarterRoundsUp", 1, [](QuestBattle& b) { rate(b, 1.25f); }, 1300},
    {"RateAboveAQuarterRoundsUp", 1, [](QuestBattle& b) { rate(b, 1.26f); }, 1300},
    {"RateOfOneAndAHalfTenthRoundsDown", 1, [](QuestBattle& b) { rate(b, 1.05f); }, 1000},
    {"RateOfOnePointFifteen", 1, [](QuestBattle& b) { rate(b, 1.15f); }, 1100},
    {"RateOfOnePointFortyFive", 1, [](QuestBattle& b) { rate(b, 1.45f); }, 1500},
    {"BothRateTablesMultiply", 1,
     [](QuestBattle& b) {
         rate(b, 2);
         // The two tables are multiplied together, 2 x 1.5 = 3, even though the rates stand in
         // different columns.
         b.skillStore.attackRate2[0][1][5] = 1.5f;
     },
     3000},
    {"AnotherElementsRateLeavesIt", 1, [](QuestBattle& b) { b.skillStore.attackRate1[0][2][0] = 2; }, 1000},
    {"TheEnemySidesRateLeavesIt", 1, [](QuestBattle& b) { b.skillStore.attackRate1[1][1][0] = 2; }, 1000},
    {"FullHitPointsRate", 1, [](QuestBattle& b) { b.skillStore.fullHpAttackRate[1][4] = 2; }, 2000},
    {"FullHitPointsRateWithoutFullHitPoints", 1,
     [](QuestBattle& b) {
         b.skillStore.fullHpAttackRate[1][4] = 2;
         // One hit point short is enough to lose the rate, which needs the gauge exactly full.
         b.playerStatus->setHP(b.playerStatus->hpMax - 1);
     },
     1000},
    {"ComboSkillIsRounded", 1, [](QuestBattle& b) { comboSkill(b, 3, 1.24); }, 1200},
    {"AwakeningComboSkillIsNotRounded", 1, [](QuestBattle& b) { comboSkill(b, 5, 1.24); }, 1240},
    {"ComboSkillBelowItsCombo", 1,
     [](QuestBattle& b) { b.skillStore.comboSkillValues->setObject(SkillValue::create(2, 2, 1, 11, 3), "20301"); },
     1000},
    {"ExactRatesAreNotRounded", 1,
     [](QuestBattle& b) {
         // 1.234 x 2 = 2.468 reaches the power whole; rounded to one decimal the first rate would
         // give 2400.
         b.skillStore.attackRateExact40[0][1][0] = 1.234;
         b.skillStore.attackRateExact41[0][1][5] = 2;
     },
     2468},
    {"AttackBoost", 1,
     [](QuestBattle& b) {
         b.skillStore.attackBoostOn = true;
         b.skillStore.attackBoostRate = 1.5f;
     },
     1500},
    {"ElementSetSkillWithItsElementsCharged", 1,
     [](QuestBattle& b) {
         // The first value is a set of elements, one bit each from element 1 at 0x01, so charging
         // element 1 alone meets it.
         b.skillStore.conditionalSkillValues->setObject(SkillValue::create(0x01, 2, 6, 49, 0), "49_00");
         b.addChargeAttrCount(1);
     },
     2000},
    {"ElementSetSkillWithoutItsElements", 1,
     [](QuestBattle& b) {
         // 0x03 asks for elements 1 and 2. Only element 1 is charged, and part of a set does not
         // count.
         b.skillStore.conditionalSkillValues->setObject(SkillValue::create(0x03, 2, 6, 49, 0), "49_00");
         b.addChargeAttrCount(1);
     },
     1000},
    {"SlowSkillConditionWhileASlowSkillRuns", 1,
     [](QuestBattle& b) {
         b.skillStore.conditionalSkillValues->setObject(SkillValue::create(1, 3, 6, 42, 3), "10306");
         // The next case files the same record without this flag, so the flag alone makes the
         // difference between 3000 and 1000.
         b.skillStore.skillSlowActive = true;
     },
     3000},
    {"SlowSkillConditionWithoutASlowSkill", 1,
     [](QuestBattle& b) { b.skillStore.conditionalSkillValues->setObject(SkillValue::create(1, 3, 6, 42, 3), "10306"); },
     1000},
};

class PowerFormulaTest : public CombatTest {
protected:
    QuestBattle& startAgainstOneEnemy() { return startAgainst({{{{partyEnemyId(2, 1), 100000, 0, ""}}, ""}}); }
};

TEST_F(PowerFormulaTest, ThePowerOfAMarkedMember) {
    QuestBattle& b = startAgainstOneEnemy();
    CharaSprite& leader = *member(0);
    for (const PowerCase& c : kPowerCases) {
        SCOPED_TRACE(c.name);
        // All cases share one battle, so the skill values, charge counts and HP are put back
        // before each. Were the boost of 1.5 to stay on, for example, the element set case after
        // it would give 3000 and not 2000.
        b.initSkillValue();
        b.resetChargeAttrCount();
        b.playerStatus->setHP(b.playerStatus->hpMax);
        if (c.setUp) c.setUp(b);
        // -1 marks a member that is to attack but has no power yet. calcPower works a power out
        // for such a member, while 0 means it does not attack and stays 0, as the last check
        // shows.
        leader.power = -1;
        EXPECT_EQ(b.calcPower(&leader, 1, c.combo), c.expected);
    }
    leader.power = 0;
    EXPECT_EQ(b.calcPower(&leader, 1, 5), 0) << "a member that does not attack has no power";
}

TEST_F(PowerFormulaTest, TheRefreshPowersTheChargedElementsAndSharesOutTheSubElements) {
    nativeSetButtonAttackEnable(1);  // the chains wait for the player's tap on an enemy
    addLeader(1000, 1);
    addFriend(102, 3, 1000, 500, 30, 2);
    addFriend(103, 4, 1000, 800, 30, 2);
    QuestBattle& b = startAgainstOneEnemy();
    CharaSprite& leader = *member(0);
    CharaSprite& uncharged = *member(1);
    CharaSprite& bySub = *member(2);
    // The leader's second element repeats its own, while the third member, of element 4, has a
    // different one. That sets up both ways of working out the second power.
    leader.subElement = 1;
    bySub.subElement = 1;
    // Marks the member of element 3 without charging that element, so the refresh below must leave
    // its power at -1. The result tells whether a member carries the element.
    EXPECT_TRUE(b.ElementAttackAlloc(3));
    EXPECT_FALSE(b.ElementAttackAlloc(5)) << "no member carries element 5";

    completeChain(1);
    ASSERT_EQ(b.tapCombat.chainRun().rengekiCount, 1);
    EXPECT_EQ(leader.power, 1000);
    // 1000 x 0.1 = 100.
    EXPECT_FLOAT_EQ(static_cast<float>(leader.subPower), 100) << "a repeated element carries a tenth";
    EXPECT_EQ(bySub.power, -1) << "marked by its second element; its own was not charged";
    // 800 x 0.3 = 240, taken from this member's own attack value and not from the leader's.
    EXPECT_FLOAT_EQ(static_cast<float>(bySub.subPower), 240) << "another element carries three tenths";
    EXPECT_EQ(uncharged.power, -1);
    EXPECT_FALSE(uncharged.getPowerLabel()->isVisible());
    EXPECT_TRUE(leader.getPowerLabel()->isVisible());
    EXPECT_EQ(leader.getPowerLabel()->getString(), " 1000 ");
    EXPECT_EQ(leader.getSubPowerLabel()->getString(), " 100 ");
}

TEST_F(PowerFormulaTest, TheLeadersElementAttackGrowsWithTheCombo) {
    // The attacks then wait for a tap on an enemy, so the pending one stays in its list and can be
    // looked at after each chain.
    nativeSetButtonAttackEnable(1);
    QuestBattle& b = startAgainstOneEnemy();
    completeChain(5);
    ASSERT_EQ(b.pendingElementAttacks->count(), 1u);
    EXPECT_EQ(b.pendingElementAttacks->at<AttackData>(0)->damage, 330) << "1000 x 0.33 at combo 1";
    // The second chain raises the waiting attack instead of adding another. 2.45 is 1 plus the
    // 1.45 of one further combo, and 330 x 2.45 = 808.5 goes up to 809.
    completeChain(5);
    ASSERT_EQ(b.pendingElementAttacks->count(), 1u) << "one per element";
    EXPECT_EQ(b.pendingElementAttacks->at<AttackData>(0)->damage, 809) << "330 x 2.45, rounded";
}

TEST_F(PowerFormulaTest, TheChargeCountsByElement) {
    QuestBattle& b = startAgainstOneEnemy();
    EXPECT_EQ(b.getChargeAttrCount(4), 0);
    b.addChargeAttrCount(2);
    b.addChargeAttrCount(2);
    b.addChargeAttrCount(5);
    b.addChargeAttrCount(0);
    EXPECT_EQ(b.getChargeAttrCount(2), 2);
    // Element n sets bit n - 1, so 2 gives 0x02 and 5 gives 0x10. A second charge of the same
    // element raises its count but not the bits.
    EXPECT_EQ(b.getNowChargeAttr(), 0x02 | 0x10) << "element 0 has no bit";
    b.resetChargeAttrCount();
    EXPECT_EQ(b.getNowChargeAttr(), 0);
    EXPECT_EQ(b.getChargeAttrCount(2), 0);
}

}  // namespace
}  // namespace combat_test
