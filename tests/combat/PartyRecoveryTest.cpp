// The party's recovery power and its HP maximum under skills: the members'
// values, the effect-47 recovery shares, the combo count, the hpMaxRate rows
// and their rounding to one decimal.
#include "PlayerHpFixture.h"

#include <string>
#include <vector>

#include "combat/MyStates.h"
#include "presentation/OutlinedLabel.h"
#include "combat/SkillValue.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kRecoveryEffect = 47;

// An effect-47 record as the member skills file it in the store.
void addRecoveryShare(QuestBattle& b, const std::string& key, double share, int target, int column) {
    // A record filed under a key already in use replaces the earlier one, so each share needs a
    // key of its own.
    b.skillStore.conditionalSkillValues->setObject(SkillValue::create(1, share, target, kRecoveryEffect, column), key);
}

// The two members give the figures the tests below work from: 30 + 45 = 75 recovery and 1000 + 800
// = 1800 HP. With the default chain size of 1, a single tapped ball completes a chain.
HpBattle twoHealers(int firstElement = 1, int secondElement = 2) {
    HpBattle setup;
    setup.party = {Member{firstElement, 1000, 30, 1}, Member{secondElement, 800, 45, 0}};
    setup.gameConfig = R"({"combo_rcv_factor":1.25})";
    return setup;
}

TEST_F(PlayerHpTest, TheRecoveryPowerGrowsWithTheComboCount) {
    QuestBattle& b = startTapPhase(twoHealers());
    EXPECT_FLOAT_EQ(b.getHealPower(false), 75) << "no combo yet";
    // Four balls tapped one after the other give four chains. The frame after each tap lets the
    // battle handle it before the next ball is placed.
    for (float x : {100.0f, 250.0f, 400.0f, 550.0f}) {
        placeBall(3, x, 600);
        frames(1);
        tap(x, 600);
        frames(1);
    }
    ASSERT_EQ(b.tapCombat.chainRun().rengekiCount, 4);
    EXPECT_FLOAT_EQ(b.getHealPower(false), 450) << "75 x (4 x 1.25 + 1)";
    // With true the combo is left out, so the power stays at 75 even with four chains counted; the
    // share tests use this form to see the shares alone.
    EXPECT_FLOAT_EQ(b.getHealPower(true), 75);
}

struct ShareCase {
    const char* name;
    struct Share {
        double value2;
        int target;
        int column;
    };
    std::vector<Share> shares;
    float power;
};

class RecoveryShareTest : public PlayerHpTest, public ::testing::WithParamInterface<ShareCase> {};

// Each member's recovery is multiplied by the shares aimed at its element or at 6, which stands
// for every element, and the results are added up.
TEST_P(RecoveryShareTest, RecoverySharesMultiplyTheMembersOfTheirElement) {
    QuestBattle& b = startTapPhase(twoHealers());
    int key = 0;
    for (const ShareCase::Share& share : GetParam().shares)
        addRecoveryShare(b, "1_" + std::to_string(key++), share.value2, share.target, share.column);
    EXPECT_FLOAT_EQ(b.getHealPower(true), GetParam().power);
}

// 1.24 in column 0 counts as 1.2, so 45 becomes 54. In column 5 it stays 1.24, and 45 x 1.24 =
// 55.8 is rounded to 56 only as the member's value. Two shares for element 1 multiply to 1.5 x 2 =
// 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryShareTest,
    ::testing::Values(ShareCase{"OneElement", {{2, 1, 0}}, 30 * 2 + 45},
                      ShareCase{"EveryElement", {{2, 6, 0}}, 150},
                      ShareCase{"RoundedToOneDecimal", {{1.24, 2, 0}}, 30 + 54},
                      ShareCase{"AwakeningSharesAreNotRounded", {{1.24, 2, 5}}, 30 + 56},
                      ShareCase{"SharesOfOneKindMultiply", {{1.5, 1, 0}, {2, 1, 3}}, 30 * 3 + 45},
                      ShareCase{"AShareOfNothingLeavesAtLeastOne", {{0, 6, 0}}, 1},
                      ShareCase{"NoShares", {}, 75}),
    [](const auto& info) { return std::string(info.param.name); });

// These records lie in the same store as the recovery shares and are aimed at every element, so a
// reader that did not check the effect number would give 75 x 3 = 225.
TEST_F(PlayerHpTest, OtherConditionalSkillsLeaveTheRecoveryAlone) {
    QuestBattle& b = startTapPhase(twoHealers());
    b.skillStore.conditionalSkillValues->setObject(SkillValue::create(3, 3, 6, 42, 0), "30006");
    b.skillStore.conditionalSkillValues->setObject(SkillValue::create(3, 3, 6, 48, 0), "chain");
    EXPECT_FLOAT_EQ(b.getHealPower(true), 75);
}

TEST_F(PlayerHpTest, TheMaximumFollowsTheRatesOfEachMembersElementAndKeepsTheLoss) {
    QuestBattle& b = startTapPhase(twoHealers(1, 2));
    MyStates& gauge = *b.playerStatus;
    ASSERT_FLOAT_EQ(gauge.hpMax, 1800);
    gauge.setHP(1500);

    // The first index is the element, the second the skill column. Writing a rate changes nothing
    // on the gauge until MyHPMAXRef works the maximum out again.
    b.skillStore.hpMaxRate[1][0] = 1.24f;
    b.MyHPMAXRef();
    EXPECT_FLOAT_EQ(gauge.hpMax, 1200 + 800) << "1.24 counts as 1.2";
    EXPECT_FLOAT_EQ(gauge.hp, 2000 - 300) << "the 300 HP lost stay lost";
    EXPECT_EQ(gauge.getHpLabel()->getString(), "HP 1700");
    EXPECT_EQ(gauge.shownHp, gauge.hp);

    // The columns of one element are multiplied first and the product is rounded once: 800 x 1.9 =
    // 1520.
    b.skillStore.hpMaxRate[2][3] = 1.5f;
    b.skillStore.hpMaxRate[2][5] = 1.25f;
    b.MyHPMAXRef();
    EXPECT_FLOAT_EQ(gauge.hpMax, 1200 + 1520) << "1.5 x 1.25 = 1.875 counts as 1.9";

    // A rate of 1 is neutral. The maximum is worked out from the members' own HP each time, so no
    // rounding from the earlier rates is left in it.
    b.skillStore.hpMaxRate[1][0] = 1;
    b.skillStore.hpMaxRate[2][3] = 1;
    b.skillStore.hpMaxRate[2][5] = 1;
    b.MyHPMAXRef();
    EXPECT_FLOAT_EQ(gauge.hpMax, 1800) << "the skills' end restores the maximum";
    EXPECT_FLOAT_EQ(gauge.hp, 1500);
}

TEST_F(PlayerHpTest, AMaximumBelowTheLossLeavesNoHp) {
    QuestBattle& b = startTapPhase(twoHealers(1, 2));
    MyStates& gauge = *b.playerStatus;
    // 200 of 1800 leaves a loss of 1600. Taken from the halved maximum that gives 900 - 1600 =
    // -700, which is held at 0.
    gauge.setHP(200);
    b.skillStore.hpMaxRate[1][0] = 0.5f;
    b.skillStore.hpMaxRate[2][0] = 0.5f;
    b.MyHPMAXRef();
    EXPECT_FLOAT_EQ(gauge.hpMax, 900);
    EXPECT_EQ(gauge.hp, 0) << "1600 lost of a 900 maximum";
}

TEST_F(PlayerHpTest, SetUpTakesTheMaximumFromTheMembersAndTheStartHp) {
    // Has to come before startTapPhase, which starts the battle that takes this value over. It
    // sets only the current HP; the maximum is still the members' sum.
    nativeSetStartHP(700);
    QuestBattle& b = startTapPhase(twoHealers());
    EXPECT_FLOAT_EQ(b.playerStatus->hpMax, 1800);
    EXPECT_FLOAT_EQ(b.playerStatus->hp, 700);
}

}  // namespace
}  // namespace combat_test
