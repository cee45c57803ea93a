// What a party record sets up: rewards, time limit, bullet attack, music,
// the boss arrival switch, raid and challenge hit points, and its errors.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "EnemyPartyFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/MessageBox.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "host/HostChannel.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace quest_test {
namespace {

using EnemyPartyAttributesTest = EnemyPartyTest;

TEST_F(EnemyPartyAttributesTest, PartyRecordSetsTheStageAndEachSlotItsDrop) {
    addEnemy(kEnemyX, 100);
    addEnemy(kEnemyY, 100);
    // Slot 0 gets a complete drop pair, slot 1 only a category, and the id 0 leaves slot 2 empty,
    // which is why two enemies are expected below.
    addParty(kFirstPartyId, {kEnemyX, kEnemyY, 0},
             ",\"bonus_drop_flag\":2,\"enemydrop_0_category_id\":3,\"enemydrop_0_id\":44"
             ",\"enemydrop_1_category_id\":5");
    addStage({kFirstPartyId});

    QuestBattle& battle = startFirstStage();

    EXPECT_EQ(battle.stage.turnTimeLimit, 12.5f);
    EXPECT_EQ(battle.stage.partyRank, 2);
    EXPECT_EQ(battle.stage.partyDropCategoryId, 1);
    EXPECT_EQ(battle.stage.partyDropId, 300);
    EXPECT_EQ(battle.stage.partyExp, 40);
    EXPECT_EQ(battle.stage.partyCoin, 70);
    EXPECT_TRUE(battle.stage.bonusDropEnabled);
    std::vector<EnemyStates*> enemies = enemiesOf(battle);
    // Stops the test on a wrong count, since the checks below index the vector directly.
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->dropCategoryId, 3);
    EXPECT_EQ(enemies[0]->dropId, 44);
    // A pair with one key absent gives no drop.
    EXPECT_EQ(enemies[1]->dropCategoryId, -1);
    EXPECT_EQ(enemies[1]->dropId, -1);
    EXPECT_EQ(enemies[0]->hp, 100);
    EXPECT_EQ(enemies[0]->hpMax, 100);
    EXPECT_EQ(enemies[0]->turnAp, 30);
    EXPECT_EQ(enemies[0]->def, 5);
    // The element comes from the two digits after the type digit of the enemy id: 201005 gives
    // type 2 and element 1, 203007 gives element 3.
    EXPECT_EQ(enemies[0]->element, 1);
    EXPECT_EQ(enemies[1]->element, 3);
    EXPECT_EQ(enemies[0]->enemyType, 2);
    // The number is padded on the left: three digits follow three spaces here, while the raid
    // test's 1234 follows two.
    EXPECT_EQ(enemies[0]->hpLabel->getString(), "HP   100");
}

TEST_F(EnemyPartyAttributesTest, BulletAttackIsTheLargestOfPartyAndEnemiesAndAtLeastTen) {
    addEnemy(kEnemyX, 100);  // bullet attack 20
    struct Case {
        int partyId;
        std::array<int, 3> ids;
        const char* extra;
        int bulletAp;
        std::vector<std::string> errors;
    };
    // Party 11 takes max(15, 20, 10) = 20 from its enemy and party 12 takes max(40, 20, 10) = 40
    // from its own record. Parties 13 and 14 have no enemies and at most 9 of their own, so they
    // get the floor of 10 together with an error, yet the call still returns 1.
    const std::vector<Case> cases = {
        {11, {kEnemyX, 0, 0}, ",\"bullet_ap\":15", 20, {}},
        {12, {kEnemyX, 0, 0}, ",\"bullet_ap\":40", 40, {}},
        {13, {0, 0, 0}, "", 10, {"エラーコード205"}},
        {14, {0, 0, 0}, ",\"bullet_ap\":9", 10, {"エラーコード205"}},
    };
    for (const Case& c : cases) addParty(c.partyId, c.ids, c.extra);
    QuestBattle& battle = startBattle();

    for (const Case& c : cases) {
        SCOPED_TRACE("party " + std::to_string(c.partyId));
        // The record of shown boxes keeps growing, so it is emptied for each case; otherwise the
        // error of party 13 would be counted again for party 14.
        engine::MessageBox::clearRecorded();
        EXPECT_EQ(battle.MakeTurn_EnemyParty(c.partyId, false), 1);
        EXPECT_EQ(battle.stage.bulletAp, c.bulletAp);
        EXPECT_EQ(errorTitles(), c.errors);
    }
}

// A failed lookup has to return 0 before anything is torn down: the same enemy objects must still
// be children of the battle, and the time limit of the earlier party must still stand.
TEST_F(EnemyPartyAttributesTest, UnknownPartyKeepsTheStageAsItWas) {
    addEnemy(kEnemyX, 100);
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":15");
    addStage({kFirstPartyId});
    QuestBattle& battle = startFirstStage();
    std::vector<EnemyStates*> before = enemiesOf(battle);
    // Drops whatever the stage start recorded, so that the single entry expected below belongs to
    // the failed call.
    engine::MessageBox::clearRecorded();

    EXPECT_EQ(battle.MakeTurn_EnemyParty(999, false), 0);

    ASSERT_EQ(engine::MessageBox::recorded().size(), 1u);
    EXPECT_EQ(engine::MessageBox::recorded()[0].title, "エラー203");
    EXPECT_EQ(engine::MessageBox::recorded()[0].message, host::kErrorMessage);
    EXPECT_EQ(enemiesOf(battle), before);
    EXPECT_EQ(before[0]->getParent(), &battle);
    EXPECT_EQ(battle.stage.turnTimeLimit, 12.5f);
}

TEST_F(EnemyPartyAttributesTest, NewPartyReplacesTheOldEnemiesAndTheirMeters) {
    addEnemy(kEnemyX, 100);
    addEnemy(kEnemyY, 100);
    addParty(kFirstPartyId, {kEnemyX, kEnemyY, 0}, ",\"bullet_ap\":15");
    addParty(11, {0, kEnemyY, 0}, ",\"bullet_ap\":15");
    addStage({kFirstPartyId});
    QuestBattle& battle = startFirstStage();
    // The references keep the replaced enemies alive after the battle lets go of them. With plain
    // pointers the getParent calls below could read freed objects.
    std::vector<engine::RefPtr<EnemyStates>> old;
    for (EnemyStates* enemy : enemiesOf(battle)) old.emplace_back(enemy);

    ASSERT_EQ(battle.MakeTurn_EnemyParty(11, false), 1);

    for (const auto& enemy : old) {
        EXPECT_EQ(enemy->getParent(), nullptr);
        EXPECT_EQ(enemy->hpMeter->getParent(), nullptr);
    }
    ASSERT_EQ(enemiesOf(battle).size(), 1u);
    EXPECT_EQ(battle.stage.lastEnemy, enemiesOf(battle)[0]);

    // Without its enemies the new party leaves nothing behind to point at.
    ASSERT_EQ(battle.MakeTurn_EnemyParty(11, true), 1);
    EXPECT_TRUE(enemiesOf(battle).empty());
    EXPECT_EQ(battle.stage.lastEnemy, nullptr);
}

// The parties must run in this order, because each result can depend on the one before. Party 12
// has no key and keeps the true of party 11, and party 14 likewise keeps the false of party 13.
// Party 15 shows that a value of 2 does not turn the switch on.
TEST_F(EnemyPartyAttributesTest, BossArrivalSwitchCarriesOverWhenAPartyDoesNotSayIt) {
    addParty(11, {0, 0, 0}, ",\"disable_bosscome\":1");
    addParty(12, {0, 0, 0});
    addParty(13, {0, 0, 0}, ",\"disable_bosscome\":0");
    addParty(14, {0, 0, 0});
    addParty(15, {0, 0, 0}, ",\"disable_bosscome\":2");
    QuestBattle& battle = startBattle();
    EXPECT_FALSE(battle.stage.bossComeDisabled);

    for (auto [partyId, disabled] : {std::pair{11, true}, {12, true}, {13, false}, {14, false}, {15, false}}) {
        battle.MakeTurn_EnemyParty(partyId, false);
        EXPECT_EQ(battle.stage.bossComeDisabled, disabled) << "party " << partyId;
    }
}

// Within a party, a later enemy with 0 or no key does not erase an earlier value, so {201001,
// 201003} still gives 2005. Between parties nothing carries over, unlike the boss switch: party 12
// expects 0 right after party 11 set 2005.
TEST_F(EnemyPartyAttributesTest, EnemyMusicIsTheLastEnemyValueOtherThanZero) {
    addEnemy(201001, 100, ",\"bgm_id\":2005");
    addEnemy(201002, 100);
    addEnemy(201003, 100, ",\"bgm_id\":0");
    struct Case {
        int partyId;
        std::array<int, 3> ids;
        int music;
    };
    const std::vector<Case> cases = {
        {11, {201001, 0, 0}, 2005},
        {12, {201002, 0, 0}, 0},  // no "bgm_id": no music of its own
        {13, {201003, 0, 0}, 0},
        {14, {201001, 201003, 0}, 2005},
        {15, {201001, 201002, 0}, 2005},
        {16, {201002, 201001, 0}, 2005},
    };
    for (const Case& c : cases) addParty(c.partyId, c.ids);
    QuestBattle& battle = startBattle();

    for (const Case& c : cases) {
        battle.MakeTurn_EnemyParty(c.partyId, false);
        EXPECT_EQ(battle.stage.enemyBgmId, c.music) << "party " << c.partyId;
    }
}

TEST_F(EnemyPartyAttributesTest, RaidEnemyStartsWithTheRaidHitPoints) {
    // The raid record names the enemy by id and is handed in before the battle starts, because the
    // hit points are read when the party is built.
    nativeAddMRaidStates({"7", std::to_string(kEnemyX), "1234"});
    addEnemy(kEnemyX, 5000);
    addEnemy(kEnemyY, 5000);
    addParty(kFirstPartyId, {kEnemyX, kEnemyY, 0}, ",\"bullet_ap\":15");
    addStage({kFirstPartyId});

    QuestBattle& battle = startFirstStage();

    std::vector<EnemyStates*> enemies = enemiesOf(battle);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_TRUE(enemies[0]->raidEnemy);
    EXPECT_EQ(enemies[0]->hp, 1234);
    // The maximum still comes from the enemy record. The bar therefore starts at 1234 / 5000,
    // about 0.247 of its full length, which is the meter's width less 4.
    EXPECT_EQ(enemies[0]->hpMax, 5000);
    EXPECT_EQ(enemies[0]->hpLabel->getString(), "HP  1234");
    EXPECT_FLOAT_EQ(enemies[0]->hpBar->getScaleX(),
                    1234.0f / 5000 * (enemies[0]->hpMeter->getContentSize().width - 4));
    EXPECT_FALSE(enemies[1]->raidEnemy);
    EXPECT_EQ(enemies[1]->hp, 5000);
}

// The percentage is applied first and the party's addend after it. For the attack on stage 1 that
// is 30 * 2 + 2 = 62, since a value of 100 doubles it.
TEST_F(EnemyPartyAttributesTest, HitPointsAndAttackGrowWithTheStage) {
    addEnemy(kEnemyX, 101);  // turn attack 30
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":15,\"add_hp\":7,\"add_turn_ap\":2");
    addStage({kFirstPartyId},
             ",\"boss_hp_value\":50,\"boss_atk_value\":100,\"battleup_boss_hp\":25,\"battleup_boss_atk\":50"
             ",\"battleup_boss_hp_max\":50,\"battleup_boss_atk_max\":100");
    QuestBattle& battle = startFirstStage();
    EnemyStates* first = enemiesOf(battle).at(0);
    EXPECT_EQ(first->hp, 158) << "101 * 1.5 + 7, truncated";
    EXPECT_EQ(first->turnAp, 62);

    // Values are worked out only while a party is built, so changing the stage number takes effect
    // with the rebuild. Two stages on, the hit point bonus is 50 + 2 * 25 = 100 percent, giving
    // 101 * 2 + 7 = 209. The attack bonus is 100 + 2 * 50 = 200 percent, giving 30 * 3 + 2 = 92.
    // Both increases just reach their maximum.
    battle.stage.stageNo = 3;
    battle.MakeTurn_EnemyParty(kFirstPartyId, false);

    // Fetched afresh, because the rebuild replaced the enemy that `first` points to.
    EnemyStates* third = enemiesOf(battle).at(0);
    EXPECT_EQ(third->hp, 209);
    EXPECT_EQ(third->hpMax, 209);
    EXPECT_EQ(third->turnAp, 92);
}

// Doubling 2000000000 gives 4000000000, beyond INT_MAX, and the negative attack passes INT_MIN in
// the same way. Both must stop at the limit instead of wrapping round.
TEST_F(EnemyPartyAttributesTest, HitPointsBeyondTheIntRangeStopAtItsLimit) {
    addEnemy(kEnemyX, 2000000000, ",\"turn_ap\":-2000000000");
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":15");
    addStage({kFirstPartyId}, ",\"boss_hp_value\":100,\"boss_atk_value\":100");

    QuestBattle& battle = startFirstStage();

    EnemyStates* enemy = enemiesOf(battle).at(0);
    // The cast matters: INT_MAX has no exact float and rounds up to 2147483648, so the expected
    // value has to be rounded alike.
    EXPECT_EQ(enemy->hp, static_cast<float>(INT_MAX));
    EXPECT_EQ(enemy->turnAp, INT_MIN);
}

TEST_F(EnemyPartyAttributesTest, ChallengeAddendsGrowWithEachLap) {
    addEnemy(kEnemyX, 100);  // turn attack 30
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":15,\"add_hp\":10,\"add_turn_ap\":3");
    addStage({kFirstPartyId}, ",\"area_category\":3,\"sub_category\":0,\"rankup_geta\":5,\"rankup_value\":2.5");
    QuestBattle& battle = startFirstStage();
    ASSERT_EQ(battle.stage.challengeRank, 1);
    EnemyStates* firstLap = enemiesOf(battle).at(0);
    EXPECT_EQ(firstLap->hp, 117) << "100 + trunc(10 + 5 + 1 * 2.5)";
    EXPECT_EQ(firstLap->turnAp, 40) << "30 + trunc(3 + 5 + 1 * 2.5)";

    battle.stage.challengeRank = 2;
    battle.MakeTurn_EnemyParty(kFirstPartyId, false);

    // On the second lap the addends are 10 + 5 + 2 * 2.5 = 20 and 3 + 5 + 2 * 2.5 = 13, so nothing
    // is truncated this time.
    EnemyStates* secondLap = enemiesOf(battle).at(0);
    EXPECT_EQ(secondLap->hp, 120);
    EXPECT_EQ(secondLap->turnAp, 43);
}

TEST_F(EnemyPartyAttributesTest, EnemyWithoutHitPointsIsReportedAndReplaced) {
    // Both records are written by hand, because addEnemy and addParty would fill in the hit points
    // and the drop keys that have to be absent here.
    nativeAddMEnemy("{\"id\":" + std::to_string(kEnemyX) + ",\"turn_ap\":30}");
    addEnemy(kEnemyY, 100);
    nativeAddMEnemyParty("{\"id\":10,\"limit_time\":5,\"enemy_id_0\":" + std::to_string(kEnemyX) +
                         ",\"enemy_id_2\":" + std::to_string(kEnemyY) + "}");
    addStage({kFirstPartyId});

    QuestBattle& battle = startFirstStage();

    std::vector<EnemyStates*> enemies = enemiesOf(battle);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_TRUE(enemies[0]->placeholder);
    EXPECT_FALSE(enemies[1]->placeholder);
    // The placeholder counts towards the party size, but the unnamed middle slot does not.
    EXPECT_EQ(enemies[1]->partySize, 2);
    EXPECT_EQ(errorTitles(), std::vector<std::string>{"エラーコード202"});
    EXPECT_EQ(battle.stage.partyDropCategoryId, -1) << "a party without its drop keys drops nothing";
    EXPECT_EQ(battle.stage.partyDropId, -1);
}

}  // namespace
}  // namespace quest_test
