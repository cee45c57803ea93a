// Tuning copies and the game configuration record at set-up.
#include <string>

#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"

namespace quest_test {
namespace {

// Starts battles through the host's native calls and checks what the set-up leaves in
// battle.tuning, battle.stage and the static s_MutekiFlag. Host setters and records go in first,
// then startBattle() turns them into the values that the expectations read. The fixture adds one
// leader of attack 1000 beforehand, and the expected leader attacks are computed from that number.
// A test that needs another battle calls nativeEnd() and then adds the friend and the records
// again.
class SetupGameConfigTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        addFriend(101, 1, 1000, 1000, 30, 1);
    }
};

// Two values land under other names: the turn time goes to stage.turnTimeLimit and the slow time
// to tuning.slowRate. The exact float comparisons hold because the values arrive unscaled.
TEST_F(SetupGameConfigTest, HostTuningValuesAreCopied) {
    nativeSetTurnTime(12.5f);
    nativeSetTapTime(0.25f);
    nativeSetRengekiUpTime(0.1f);
    nativeSetRengekiTime(1.5f);
    nativeSetChainComboMax(3);
    nativeSetMisstoChainEnd(1);
    nativeSetRengekiDefElementOK(1);
    nativeSetMissTapPenalty(0.75f);
    nativeSetSlowTime(0.4f);
    nativeSetTapSize(20);
    QuestBattle& battle = startBattle();
    EXPECT_EQ(battle.stage.turnTimeLimit, 12.5f);
    EXPECT_EQ(battle.tuning.tapTime, 0.25f);
    EXPECT_EQ(battle.tuning.rengekiUpTime, 0.1f);
    EXPECT_EQ(battle.tuning.rengekiTime, 1.5f);
    EXPECT_EQ(battle.tuning.chainComboMax, 3);
    EXPECT_TRUE(battle.tuning.missToChainEnd);
    EXPECT_TRUE(battle.tuning.rengekiDefElementOK);
    EXPECT_EQ(battle.tuning.missTapPenalty, 0.75f);
    EXPECT_EQ(battle.tuning.slowRate, 0.4f);
    // No setter above supplies this value, so 999 is what the set-up itself puts there; the same
    // goes for the counter rate of -1 below.
    EXPECT_EQ(battle.tuning.slowTimeLimit, 999);
    EXPECT_EQ(battle.tuning.tapSize, 20) << "no configuration record: the host's tap size";
    EXPECT_EQ(battle.tapCombat.chainRun().velocityCounterRate, -1);
    // Defaults without a configuration record.
    EXPECT_EQ(battle.tuning.comboAtkFactor, 1.45f);
    EXPECT_EQ(battle.tuning.comboRcvFactor, 1.25f);
    // The absent factor counts as 0.33, so the leader's attack of 1000 gives 330.
    EXPECT_EQ(battle.tuning.leaderAttack, 330);
}

struct TapSizeCase {
    std::string config;
    int hostTapSize;
    int expected;
};

class SetupTapSizeTest : public SetupGameConfigTest, public ::testing::WithParamInterface<TapSizeCase> {};

// The limits apply to whichever source supplies the size, the record or the host.
TEST_P(SetupTapSizeTest, TapSizeIsLimitedToOneTo28) {
    nativeSetTapSize(GetParam().hostTapSize);
    nativeAddMGameConfig(GetParam().config);
    EXPECT_EQ(startBattle().tuning.tapSize, GetParam().expected);
}

// A size in the record wins over the host's: 40 is cut to 28, 0 is raised to 1 and 15 stays. A
// record without the size falls back to the host's, where 12 stays and 99 is cut to 28.
INSTANTIATE_TEST_SUITE_P(TapSizes, SetupTapSizeTest,
                         ::testing::Values(TapSizeCase{R"({"tap_redius":40})", 10, 28},
                                           TapSizeCase{R"({"tap_redius":0})", 10, 1},
                                           TapSizeCase{R"({"tap_redius":15})", 10, 15},
                                           TapSizeCase{R"({"combo_atk_factor":2})", 12, 12},
                                           TapSizeCase{R"({"combo_atk_factor":2})", 99, 28}));

struct LeaderAttackCase {
    std::string config;
    int expected;  // with a leader of attack 1000
};

class SetupLeaderAttackTest : public SetupGameConfigTest, public ::testing::WithParamInterface<LeaderAttackCase> {};

TEST_P(SetupLeaderAttackTest, LeaderAttackIsTheFactorOfTheLeadersAttackWithinItsBounds) {
    nativeAddMGameConfig(GetParam().config);
    EXPECT_EQ(startBattle().tuning.leaderAttack, GetParam().expected);
}

// The product comes first and the bounds after it: 1000 * 0.33 = 330 is raised to 400 by the
// minimum and cut to 300 by the maximum. Bounds of -1 do not limit, so 1000 * 3 stays 3000.
INSTANTIATE_TEST_SUITE_P(
    LeaderAttack, SetupLeaderAttackTest,
    ::testing::Values(LeaderAttackCase{R"({})", 330},  // factor 0.33 when absent
                      LeaderAttackCase{R"({"leader_atk_factor":0.5})", 500},
                      LeaderAttackCase{R"({"leader_atk_min":400})", 400},
                      LeaderAttackCase{R"({"leader_atk_max":300})", 300},
                      LeaderAttackCase{R"({"leader_atk_min":100,"leader_atk_max":2000})", 330},
                      LeaderAttackCase{R"({"leader_atk_factor":3,"leader_atk_min":-1,"leader_atk_max":-1})", 3000}));

// Zero and negative factors count as absent, so 0 and -2 give the same defaults as no record at
// all.
TEST_F(SetupGameConfigTest, ComboFactorsFallBackWhenNotPositive) {
    nativeAddMGameConfig(R"({"combo_atk_factor":0,"combo_rcv_factor":-2})");
    QuestBattle& battle = startBattle();
    EXPECT_EQ(battle.tuning.comboAtkFactor, 1.45f);
    EXPECT_EQ(battle.tuning.comboRcvFactor, 1.25f);
    // A second record within one session would be ignored, so the positive factors need a new
    // session. The first battle's reference is not used after this call.
    nativeEnd();

    addFriend(101, 1, 1000, 1000, 30, 1);
    nativeAddMGameConfig(R"({"combo_atk_factor":2.5,"combo_rcv_factor":1.5})");
    QuestBattle& second = startBattle();
    EXPECT_EQ(second.tuning.comboAtkFactor, 2.5f);
    EXPECT_EQ(second.tuning.comboRcvFactor, 1.5f);
}

TEST_F(SetupGameConfigTest, OnlyTheFirstConfigurationRecordCounts) {
    nativeAddMGameConfig(R"({"tap_redius":5})");
    nativeAddMGameConfig(R"({"tap_redius":9})");
    // The first record gives 5; the later 9 neither replaces it nor is merged into it.
    EXPECT_EQ(startBattle().tuning.tapSize, 5);
}

TEST_F(SetupGameConfigTest, BonusDropRatesAndUpToTenWeights) {
    nativeAddMGameConfig(
        R"({"bonus_droprate_neutral":30,"bonus_droprate_harf":40,"bonus_droprate_pinch":50,)"
        R"("bonus_droprate_rate":[1,2,3,4,5,6,7,8,9,10,11,12]})");
    QuestBattle& battle = startBattle();
    EXPECT_EQ(battle.tuning.bonusDropRateNeutral, 30);
    EXPECT_EQ(battle.tuning.bonusDropRateHarf, 40);
    EXPECT_EQ(battle.tuning.bonusDropRatePinch, 50);
    for (int i = 0; i < kBonusWeightCount; ++i) EXPECT_EQ(battle.tuning.bonusWeights[i], i + 1);
    // Twelve weights are given but the last two are dropped: 1 + 2 + ... + 10 = 55, where all
    // twelve would give 78.
    EXPECT_EQ(battle.tuning.bonusWeightSum, 55);
}

TEST_F(SetupGameConfigTest, FewerWeightsLeaveTheRestAtZero) {
    nativeAddMGameConfig(R"({"bonus_droprate_rate":[0,0,0,0,50,50]})");
    QuestBattle& battle = startBattle();
    EXPECT_EQ(battle.tuning.bonusWeights[4], 50);
    // Six weights fill the indexes 0 to 5, so index 6 is the first one the record does not reach.
    EXPECT_EQ(battle.tuning.bonusWeights[6], 0);
    EXPECT_EQ(battle.tuning.bonusWeightSum, 100);
}

TEST_F(SetupGameConfigTest, TheWeightSumStopsAtTheIntLimits) {
    struct Case {
        const char* weights;
        int sum;
    };
    // Weights may come as quoted numbers or lie beyond the int range. The third case rules out a
    // limit applied after each addition, which would end at -2147483648 + 5 = -2147483643. Its
    // expected sum is written as a subtraction because 2147483648 alone does not fit an int.
    for (const Case& c : {Case{R"(["2147483647","2147483647"])", 2147483647},
                          Case{R"([99999999999,1])", 2147483647},
                          Case{R"([-2147483648,-2147483648,5])", -2147483647 - 1},
                          Case{R"([2147483647,-2147483648,1])", 0}}) {
        // This runs on the first pass too, before any battle, so that all passes go through the
        // same steps.
        nativeEnd();
        addFriend(101, 1, 1000, 1000, 30, 1);
        nativeAddMGameConfig(std::string(R"({"bonus_droprate_rate":)") + c.weights + "}");
        EXPECT_EQ(startBattle().tuning.bonusWeightSum, c.sum) << c.weights;
    }
}

TEST_F(SetupGameConfigTest, InvincibleModeOverridesTheHostFlagOnlyWhenGiven) {
    nativeSetMutekiFlag(1);
    nativeAddMGameConfig(R"({"muteki_mode":0})");
    startBattle();
    EXPECT_FALSE(QuestBattle::s_MutekiFlag);
    nativeEnd();

    addFriend(101, 1, 1000, 1000, 30, 1);
    // The first battle left the flag false, so the host sets it again to show that a record
    // without muteki_mode leaves it alone.
    nativeSetMutekiFlag(1);
    nativeAddMGameConfig(R"({"tap_redius":5})");
    startBattle();
    EXPECT_TRUE(QuestBattle::s_MutekiFlag);
    nativeEnd();

    addFriend(101, 1, 1000, 1000, 30, 1);
    nativeAddMGameConfig(R"({"muteki_mode":1})");
    startBattle();
    EXPECT_TRUE(QuestBattle::s_MutekiFlag);
}

TEST_F(SetupGameConfigTest, TheRaidStateIsCopied) {
    // The fields are told apart by position: guild, enemy, starting hit points. They arrive as
    // text and are stored as numbers.
    nativeAddMRaidStates({"31", "204", "99000"});
    QuestBattle& battle = startBattle();
    EXPECT_TRUE(battle.stage.raid);
    EXPECT_EQ(battle.stage.raidGuildId, 31);
    EXPECT_EQ(battle.stage.raidEnemyId, 204);
    EXPECT_EQ(battle.stage.raidStartHp, 99000);
}

}  // namespace
}  // namespace quest_test
