// The party attack through real frames: a chain charges the members of its
// element, their balls fly at the enemies and deal their power less the
// enemy's defence; the statistics the result reports grow by what was dealt,
// under the attacking element only; a turn-end attack grows by the counter
// multiplier.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "engine/base/String.h"
#include "host/HostChannel.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kEnemyHp = 100000;
constexpr int kEnemyDef = 100;

class AttackPhaseTest : public CombatTest {
protected:
    // One enemy of element 2 that no attack kills.
    QuestBattle& startAgainstOneEnemy(float limitTime = 60) {
        return startAgainst({{{{partyEnemyId(2, 1), kEnemyHp, kEnemyDef, ""}}, "", limitTime}});
    }
    std::string resultUrl() const { return battle->getResultUrl(false)->getText(); }
};

TEST_F(AttackPhaseTest, AChainOfTheLeadersElementFiresItsPowerAtTheEnemy) {
    HostStringArray leader = quest_test::friendRecord(101, 1, 1000, 1000, 30, 1);
    leader[9] = "7";  // p_id: the result reports its damage as chara_d_7
    addPartyRecord(leader);
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), kEnemyHp, kEnemyDef, ""}}, ""}});
    completeChain(1);
    ASSERT_EQ(b.tapCombat.chainRun().rengekiCount, 1);
    ASSERT_GT(runAttackToItsEnd(), 0);

    // Power 1000 at combo 1, less the defence of 100.
    EXPECT_EQ(enemy(0)->hp, kEnemyHp - 900);
    EXPECT_EQ(b.results.totalDamage.get(), 900u);
    EXPECT_EQ(member(0)->damageDealt, 900u);
    EXPECT_EQ(b.results.chargeTotal, 1);
    const std::vector<std::string> log = quest_test::hostMessages(host::command::kBattleLogAppend);
    EXPECT_EQ(std::count(log.begin(), log.end(), "[EnemyDamage]202001 << 900"), 1);

    EXPECT_TRUE(b.turn.attackStopActive) << "the stop time follows the attack";
    EXPECT_EQ(b.tapCombat.chainRun().rengekiCount, 0);
    EXPECT_EQ(member(0)->power, 0);
    EXPECT_FALSE(member(0)->getPowerLabel()->isVisible());
    EXPECT_EQ(b.getNowChargeAttr(), 0);

    const std::string url = resultUrl();
    EXPECT_NE(url.find("&all_damage=900&attr_1_damage=900&attr_2_damage=0&attr_3_damage=0&attr_4_damage=0"
                       "&attr_5_damage=0&total_counter=0&all_charge=1&"),
              std::string::npos)
        << "the damage counts under its own element only: " << url;
    EXPECT_NE(url.find("&chara_d_7=900&"), std::string::npos) << url;
}

TEST_F(AttackPhaseTest, AChainOfAnElementNoMemberCarriesBecomesTheLeadersAttack) {
    QuestBattle& b = startAgainstOneEnemy();
    completeChain(3);
    ASSERT_EQ(b.pendingElementAttacks->count(), 1u);
    ASSERT_GT(runAttackToItsEnd(), 0);
    // The leader's attack: 1000 x 0.33, less the defence.
    EXPECT_EQ(b.results.totalDamage.get(), 230u);
    EXPECT_EQ(b.results.elementDamage[2], 230u);
    EXPECT_EQ(b.results.elementDamage[0], 0u);
    EXPECT_EQ(b.pendingElementAttacks->count(), 0u);
}

TEST_F(AttackPhaseTest, TwoChainsRaiseThePowerByTheComboFactor) {
    QuestBattle& b = startAgainstOneEnemy();
    completeChain(1);
    completeChain(1);
    ASSERT_EQ(b.tapCombat.chainRun().rengekiCount, 2);
    EXPECT_EQ(member(0)->power, 2450) << "1000 x (1 x 1.45 + 1), shown before the attack";
    EXPECT_TRUE(member(0)->getPowerLabel()->isVisible());
    EXPECT_EQ(member(0)->getPowerLabel()->getString(), " 2450 ");
    ASSERT_GT(runAttackToItsEnd(), 0);
    EXPECT_EQ(b.results.totalDamage.get(), 2350u);
    EXPECT_EQ(b.results.chargeTotal, 2);
    EXPECT_EQ(b.tapCombat.chainRun().maxRengeki, 2);
}

TEST_F(AttackPhaseTest, ATurnEndAttackGrowsByAtLeastOneAndAHalf) {
    nativeSetButtonAttackEnable(1);  // the chain timer stands still until the turn ends
    QuestBattle& b = startAgainstOneEnemy(1);
    completeChain(1);
    ASSERT_GT(framesUntil([&] { return b.turn.counterAttack; }, 600), 0);
    EXPECT_EQ(b.results.counterAttackCount, 1);
    ASSERT_GT(framesUntil([&] { return !b.turn.attackActive; }, 600), 0);
    // 1000 x 1.5, less the defence.
    EXPECT_EQ(b.results.totalDamage.get(), 1400u);
    EXPECT_NE(resultUrl().find("&total_counter=1&"), std::string::npos);
}

TEST_F(AttackPhaseTest, BallsOfAnElementWithNoLivingEnemyOfItGoToAnyEnemy) {
    // Enemies of elements 2 and 3; the leader's element 1 has none.
    QuestBattle& b = startAgainst(
        {{{{partyEnemyId(2, 1), kEnemyHp, kEnemyDef, ""}, {partyEnemyId(3, 2), kEnemyHp, kEnemyDef, ""}}, ""}});
    completeChain(1);
    ASSERT_GT(runAttackToItsEnd(), 0);
    EXPECT_EQ(b.results.totalDamage.get(), 900u);
    EXPECT_EQ(enemy(0)->hp + enemy(1)->hp, 2.0 * kEnemyHp - 900);
}

}  // namespace
}  // namespace combat_test
