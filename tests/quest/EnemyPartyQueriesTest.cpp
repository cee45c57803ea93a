// Questions about the enemies: type counts over the master data, a random
// living enemy, and whether the stage is cleared.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EnemyPartyFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/Random.h"
#include "quest/QuestBattle.h"

namespace quest_test {
namespace {

using EnemyPartyQueriesTest = EnemyPartyTest;

// Only the party id and the enemy id vary; the other columns are the same for each row.
void addBullet(int partyId, int enemyId) {
    nativeAddMBullet({std::to_string(partyId), "1.0", "320", "1", "1", std::to_string(enemyId), "0", "0", "0", "0"});
}

TEST_F(EnemyPartyQueriesTest, TypeCountsCoverEveryMatchingPartyRecordAndTheBulletTable) {
    // The leading digit comes from repeated single-precision tenths:
    // 99999999 * 0.1 rounds up to 10000000, so it counts as type 1.
    addParty(10, {101001, 201002, 0});
    // This second record for party 10 adds to the first instead of replacing it. Type 1 comes to 2
    // from 101001 and 99999999, type 2 to 2 from 201002 and 201003.
    addParty(10, {201003, -1, 99999999});
    addParty(11, {101004, 0, 0});
    for (int enemyId : {300001, 400001, 400002, 500001, -1}) addBullet(10, enemyId);
    addBullet(11, 400003);
    // No stage record is added and no enemy is built: the counts need only the party and bullet
    // tables.
    QuestBattle& battle = startBattle();

    struct Case {
        int partyId;
        int type;
        int count;
    };
    // Type 0 stays at 0 although the records hold ids of 0 and -1, so empty slots match no type.
    // Party 12 has no record and counts 0 as well.
    for (const Case& c : {Case{10, 1, 2}, {10, 2, 2}, {10, 3, 1}, {10, 4, 2}, {10, 5, 1}, {11, 1, 1},
                          {11, 4, 1}, {11, 2, 0}, {12, 1, 0}, {10, 0, 0}, {10, 6, 0}})
        EXPECT_EQ(battle.enemyTypeCount(c.partyId, c.type), c.count)
            << "party " << c.partyId << ", type " << c.type;
}

class RandomEnemyTest : public EnemyPartyTest {
protected:
    QuestBattle& startWithPlaceholderAndTwoEnemies() {
        addEnemy(kEnemyX, 100);
        addEnemy(kEnemyY, 100);
        addParty(kFirstPartyId, {-1, kEnemyX, kEnemyY}, ",\"bullet_ap\":15");
        addStage({kFirstPartyId});
        return startFirstStage();
    }

    std::vector<EnemyStates*> picks(QuestBattle& battle, uint64_t seed, int count) {
        // Seeding before the draws makes a run of picks repeatable, so two calls with equal seed
        // and enemies can be compared.
        engine::Random::shared().seed(seed);
        std::vector<EnemyStates*> chosen;
        for (int i = 0; i < count; ++i) chosen.push_back(battle.randomEnemy());
        return chosen;
    }
};

TEST_F(RandomEnemyTest, ChoosesAmongTheLivingOnlyAndRepeatsWithTheSeed) {
    QuestBattle& battle = startWithPlaceholderAndTwoEnemies();
    std::vector<EnemyStates*> enemies = enemiesOf(battle);
    ASSERT_EQ(enemies.size(), 3u);
    ASSERT_TRUE(enemies[0]->placeholder);

    std::vector<EnemyStates*> chosen = picks(battle, 7, 40);
    // The set drops repeats: both living enemies must turn up within 40 draws, and the placeholder
    // must not.
    EXPECT_EQ(std::set<EnemyStates*>(chosen.begin(), chosen.end()), (std::set{enemies[1], enemies[2]}));
    EXPECT_EQ(picks(battle, 7, 40), chosen);

    // Writing `hp` directly is enough to take an enemy out of the draw, because the living are
    // judged at each call.
    enemies[1]->hp = 0;
    EXPECT_EQ(picks(battle, 7, 10), std::vector<EnemyStates*>(10, enemies[2]));

    enemies[2]->hp = 0;
    // With nobody alive the result is null, which a caller has to check for.
    EXPECT_EQ(battle.randomEnemy(), nullptr);
}

TEST_F(RandomEnemyTest, StageIsClearedWhenEveryEnemyIsDownAndNoMiniBossIsLeft) {
    QuestBattle& battle = startWithPlaceholderAndTwoEnemies();
    std::vector<EnemyStates*> enemies = enemiesOf(battle);
    EXPECT_FALSE(battle.isAllEnemyDead());

    // The argument is damage: 100 - 100 leaves 0, and 500 is cut off at 0 instead of leaving -400.
    // The placeholder is not touched, yet it does not hold the stage open.
    enemies[1]->changeHP(100);
    enemies[2]->changeHP(500);
    EXPECT_EQ(enemies[2]->hp, 0) << "hit points never go below 0";
    EXPECT_TRUE(battle.isAllEnemyDead());

    // Mini bosses still to come keep the stage open even while every enemy standing in it is down.
    battle.phase.miniBossStage = true;
    battle.phase.miniBossesLeft = 1;
    EXPECT_FALSE(battle.isAllEnemyDead());
}

}  // namespace
}  // namespace quest_test
