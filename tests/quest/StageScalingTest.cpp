// The stage and party scaling values and the six factors built from them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EnemyPartyFixture.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "quest/QuestBattle.h"
#include "quest/StageState.h"

namespace quest_test {
namespace {

using StageScalingTest = EnemyPartyTest;

// The factor is (100 + 10 + growth) / 100 only where a base value exists; here there is none, so
// it is (100 + growth) / 100. Growth is 10 for each stage after the first and stops at 25: stage 3
// gives 1.20, and stage 4 would give 30 but is held at 1.25.
TEST_F(StageScalingTest, BossGrowthStopsAtItsCap) {
    // The attack keys are present although they are 0, because a group that lacks one of its keys
    // reads as all zero.
    addStage({kFirstPartyId}, ",\"battleup_boss_hp\":10,\"battleup_boss_hp_max\":25,\"battleup_boss_atk\":0"
                              ",\"battleup_boss_atk_max\":0");
    QuestBattle& battle = startBattle();

    const double expected[] = {1.0, 1.1, 1.2, 1.25, 1.25};
    for (int stageNo = 1; stageNo <= 5; ++stageNo) {
        // The stage number is written directly; the factor is worked out from it on each call, so
        // no new party has to be made.
        battle.stage.stageNo = stageNo;
        EXPECT_DOUBLE_EQ(battle.getBattleUp_Hp(), expected[stageNo - 1]) << "stage " << stageNo;
    }
}

// Every factor's value in the first stage and turn, and in stage 3, turn 4.
TEST_F(StageScalingTest, GrowthStartsAfterTheFirstStageAndTurn) {
    // The caps of 99 are out of reach here, and the growth steps 1 to 8 all differ, so a factor
    // that read the wrong field would give another result.
    addStage({kFirstPartyId},
             ",\"mboss_hp_value\":30,\"mboss_atk_value\":40,\"boss_hp_value\":10,\"boss_atk_value\":20"
             ",\"battleup_mboss_hp\":1,\"battleup_mboss_atk\":2,\"battleup_mboss_hp_max\":99"
             ",\"battleup_mboss_atk_max\":99,\"battleup_boss_hp\":3,\"battleup_boss_atk\":4"
             ",\"battleup_boss_hp_max\":99,\"battleup_boss_atk_max\":99");
    addParty(kFirstPartyId, {0, 0, 0},
             ",\"turnup_mboss_hp\":5,\"turnup_mboss_atk\":6,\"turnup_bullet\":7,\"turnup_turn_ap\":8"
             ",\"turnup_mboss_hp_max\":99,\"turnup_mboss_atk_max\":99,\"turnup_bullet_max\":99"
             ",\"turnup_turn_ap_max\":99");
    QuestBattle& battle = startBattle();
    // Loads the party's turn values into partyScaling; the turn factors below depend on it, while
    // the stage values come from set-up.
    battle.MakeTurn_EnemyParty(kFirstPartyId, false);

    struct Factor {
        const char* name;
        // A pointer to a const method, so one loop can call all six factors on the same battle.
        double (QuestBattle::*get)() const;
        double firstStageAndTurn;
        double stage3Turn4;
    };
    // Base values count from the first stage on, growth only after it. The mid-boss hit points in
    // stage 3, turn 4 are 100 + 30 + 5 * 3 + 1 * 2 = 147, so 1.47.
    const Factor factors[] = {
        {"getBattleUp_Hp", &QuestBattle::getBattleUp_Hp, 1.10, 1.16},         // 10 + 3 * 2
        {"getBattleUp_TurnAp", &QuestBattle::getBattleUp_TurnAp, 1.20, 1.28},  // 20 + 4 * 2
        {"getTurnUp_TurnAp", &QuestBattle::getTurnUp_TurnAp, 1.00, 1.24},      // 8 * 3
        {"getTurnUp_BulletAp", &QuestBattle::getTurnUp_BulletAp, 1.00, 1.21},  // 7 * 3
        {"getTurnUp_mBossHp", &QuestBattle::getTurnUp_mBossHp, 1.30, 1.47},    // 30 + 5 * 3 + 1 * 2
        {"getTurnUp_mBossAtk", &QuestBattle::getTurnUp_mBossAtk, 1.40, 1.62},  // 40 + 6 * 3 + 2 * 2
    };
    for (const Factor& factor : factors) {
        SCOPED_TRACE(factor.name);
        // Both counters are set again for each factor, because the one before left them at 3 and
        // 4.
        battle.stage.stageNo = 1;
        battle.stage.stageTurn = 1;
        EXPECT_DOUBLE_EQ((battle.*factor.get)(), factor.firstStageAndTurn);
        battle.stage.stageNo = 3;
        battle.stage.stageTurn = 4;
        EXPECT_DOUBLE_EQ((battle.*factor.get)(), factor.stage3Turn4);
    }
}

TEST_F(StageScalingTest, TurnValuesAreDecimalsTruncatedAndResetForEveryParty) {
    // Fractions are cut off, not rounded: 7.9 becomes 7, 20.5 becomes 20 and 12.9 becomes 12.
    addParty(11, {0, 0, 0}, ",\"turnup_turn_ap\":7.9,\"turnup_turn_ap_max\":20.5,\"add_mboss_hp\":12.9");
    addParty(12, {0, 0, 0});
    QuestBattle& battle = startBattle();

    battle.MakeTurn_EnemyParty(11, false);
    EXPECT_EQ(battle.stage.partyScaling.turnupTurnAp, 7);
    EXPECT_EQ(battle.stage.partyScaling.turnupTurnApMax, 20);
    EXPECT_EQ(battle.stage.partyScaling.addMbossHp, 12);
    // With 7 a turn, turn 4 reaches 21 and is held at the cap of 20. An untruncated 7.9 would
    // already give 1.079 in turn 2.
    const double expected[] = {1.0, 1.07, 1.14, 1.20, 1.20};
    for (int turn = 1; turn <= 5; ++turn) {
        battle.stage.stageTurn = turn;
        EXPECT_DOUBLE_EQ(battle.getTurnUp_TurnAp(), expected[turn - 1]) << "turn " << turn;
    }

    // Party 12 has none of these keys, so the values of party 11 must be cleared: the factor drops
    // from 1.20 to 1.0 and addMbossHp from 12 to 0.
    battle.MakeTurn_EnemyParty(12, false);
    EXPECT_DOUBLE_EQ(battle.getTurnUp_TurnAp(), 1.0);
    EXPECT_EQ(battle.stage.partyScaling.addMbossHp, 0);
}

// Each stage group is taken only with all its keys: dropping any one key
// zeroes its own group and leaves the others.
TEST(StageScalingGroups, AGroupMissingOneKeyIsZero) {
    // Ties a key to its group and, through a member pointer, to the field it fills, so a single
    // loop can check all twelve.
    struct Key {
        const char* name;
        int group;
        int StageScaling::*member;
    };
    const Key keys[] = {
        {"mboss_hp_value", 0, &StageScaling::mbossHpValue},
        {"mboss_atk_value", 0, &StageScaling::mbossAtkValue},
        {"boss_hp_value", 1, &StageScaling::bossHpValue},
        {"boss_atk_value", 1, &StageScaling::bossAtkValue},
        {"battleup_mboss_hp", 2, &StageScaling::battleupMbossHp},
        {"battleup_mboss_atk", 2, &StageScaling::battleupMbossAtk},
        {"battleup_mboss_hp_max", 2, &StageScaling::battleupMbossHpMax},
        {"battleup_mboss_atk_max", 2, &StageScaling::battleupMbossAtkMax},
        {"battleup_boss_hp", 3, &StageScaling::battleupBossHp},
        {"battleup_boss_atk", 3, &StageScaling::battleupBossAtk},
        {"battleup_boss_hp_max", 3, &StageScaling::battleupBossHpMax},
        {"battleup_boss_atk_max", 3, &StageScaling::battleupBossAtkMax},
    };
    // Gives the values 1 to 12. None is zero and no two are equal, so a zero can only mean a
    // cleared group, and swapped fields would show.
    auto valueOf = [](size_t keyIndex) { return static_cast<int>(keyIndex) + 1; };

    for (const Key& dropped : keys) {
        SCOPED_TRACE(std::string("without ") + dropped.name);
        // A new record for each pass, so only the one key is ever absent.
        engine::RefPtr<engine::Dictionary> record = engine::Dictionary::create();
        for (size_t i = 0; i < std::size(keys); ++i)
            if (&keys[i] != &dropped)
                record->setObject(engine::String::create(std::to_string(valueOf(i))), keys[i].name);
        StageScaling scaling;
        // It ends as 9 when its group is complete and as 0 when one of that group's keys is
        // dropped.
        scaling.battleupBossHp = 77;  // read values replace whatever was there

        readStageScaling(record.get(), scaling);

        // Without boss_hp_value, for example, the boss pair reads 0 and 0, although boss_atk_value
        // was given, and the other ten fields keep their numbers.
        for (size_t i = 0; i < std::size(keys); ++i)
            EXPECT_EQ(scaling.*keys[i].member, keys[i].group == dropped.group ? 0 : valueOf(i)) << keys[i].name;
    }
}

TEST(StageScalingGroups, NoStageRecordReadsAsNoKeys) {
    StageScaling scaling;
    // A value left from before must become 0, so a null record clears the fields and does not just
    // return early.
    scaling.bossHpValue = 5;
    readStageScaling(nullptr, scaling);
    EXPECT_EQ(scaling.bossHpValue, 0);
}

// Host values at the int limits add up exactly instead of overflowing.
TEST_F(StageScalingTest, ExtremeValuesAddUpExactly) {
    // The hit-point growth meets its cap, so base, turn and stage parts add INT_MAX each. The
    // attack parts are negative and a cap limits only upwards, so they grow in full to 1 + 3 + 2
    // times INT_MIN.
    addStage({kFirstPartyId},
             ",\"mboss_hp_value\":2147483647,\"mboss_atk_value\":-2147483648"
             ",\"battleup_mboss_hp\":2147483647,\"battleup_mboss_atk\":-2147483648"
             ",\"battleup_mboss_hp_max\":2147483647,\"battleup_mboss_atk_max\":2147483647");
    addParty(kFirstPartyId, {0, 0, 0},
             ",\"turnup_mboss_hp\":2147483647,\"turnup_mboss_hp_max\":2147483647"
             ",\"turnup_mboss_atk\":-2147483648,\"turnup_mboss_atk_max\":0");
    QuestBattle& battle = startBattle();
    battle.MakeTurn_EnemyParty(kFirstPartyId, false);
    battle.stage.stageNo = 3;
    battle.stage.stageTurn = 4;

    // The 3.0 makes the expected sum a double; in int arithmetic the test itself would overflow.
    EXPECT_DOUBLE_EQ(battle.getTurnUp_mBossHp(), (3.0 * INT_MAX + 100) / 100);
    EXPECT_DOUBLE_EQ(battle.getTurnUp_mBossAtk(), (INT_MIN + 3.0 * INT_MIN + 2.0 * INT_MIN + 100) / 100);
}

}  // namespace
}  // namespace quest_test
