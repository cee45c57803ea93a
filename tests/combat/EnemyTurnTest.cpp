// The enemy turn through real frames: its start, the lasers and the
// mini-boss dive that hit the party with the enemies' effective attack, and
// its end in the next turn, the stage clear or the game over.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EnemySkillFixture.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/EnemyTurnAttacks.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;
// A short turn lets the tap phase run out by itself soon, so the enemy turn comes without any
// taps.
constexpr float kTurnSeconds = 1;

class EnemyTurnTest : public EnemySkillTest {
protected:
    // A turn of 1 s against the enemies; runs to the start of the enemy turn.
    QuestBattle& runToEnemyTurn(SkillBattle setup = {}) {
        // The setup is taken by value, so its turn length can be replaced here whatever the test
        // passed in. The wait below stops on the first frame found in the enemy turn, which lets
        // tests count their frames from there.
        setup.turnSeconds = kTurnSeconds;
        start(setup);
        if (framesUntil([&] { return battle->phase.battlePhase == phase::kEnemySkillTime; }, 15 * kFramesPerSecond) < 0)
            ADD_FAILURE() << "the enemy turn never came";
        return *battle;
    }
    float partyHp() const { return battle->playerStatus->hp; }
};

TEST_F(EnemyTurnTest, TheEnemiesComeHomeAndTheirLaserHitsThePartyAfterNineTenthsOfASecond) {
    QuestBattle& b = runToEnemyTurn();
    EnemyStates& enemy = *stageEnemies().at(0);
    EXPECT_EQ(b.enemyStatus.enemySkillMode, 3);
    EXPECT_EQ(enemy.getPosition(), enemy.homePosition);

    // Taken before the laser exists, so that the count after the hit can show a node was added.
    const size_t layerChildren = b.getChildrenCount();
    // The wait stops on the frame of the hit, so its result is the delay itself: 0.9 * 60 = 54
    // frames, give or take 2.
    const int hit = framesUntil([&] { return partyHp() < 1000; }, 2 * kFramesPerSecond);
    EXPECT_NEAR(hit, 0.9f * kFramesPerSecond, 2) << "0.5 s of waiting and the laser's 0.4 s";
    EXPECT_FLOAT_EQ(partyHp(), 970) << "the enemy's turn attack of 30";
    EXPECT_GT(b.getChildrenCount(), layerChildren) << "the laser is on the layer";
    EXPECT_GT(enemy.getPositionY(), enemy.homePosition.y) << "the enemy rises as it fires";

    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase != phase::kEnemySkillTime; }, 2 * kFramesPerSecond), 0);
    EXPECT_FALSE(b.phase.enemySkillTimeSchedule.on);
    EXPECT_TRUE(b.phase.turnStartSchedule.on) << "the next turn starts";
    EXPECT_FLOAT_EQ(partyHp(), 970) << "one attack per enemy and turn";
}

TEST_F(EnemyTurnTest, EveryLivingEnemyAttacks) {
    runToEnemyTurn({.enemies = {{.id = 201001, .turnAp = 30, .extra = ""},
                                {.id = 202002, .turnAp = 50, .extra = ""},
                                {.id = 203003, .hp = 500, .turnAp = 70, .extra = ""}}});
    // Done after the turn has begun but before the lasers fire, so the hit points are looked at
    // when the attack is made. The dead enemy's 70 would have left the party 850 instead of 1000 -
    // 30 - 50 = 920.
    stageEnemies().at(2)->hp = 0;
    ASSERT_GT(framesUntil([&] { return partyHp() < 1000; }, 2 * kFramesPerSecond), 0);
    // The wait ends at the first loss of hit points; two more frames let a laser that lands
    // slightly later count as well.
    frames(2);
    EXPECT_FLOAT_EQ(partyHp(), 920) << "30 and 50; the dead enemy does not attack";
}

// One change to the skill rates and the damage expected from it. The change is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct AttackCase {
    const char* name;
    void (*change)(QuestBattle&, EnemyStates&);
    float damage;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const AttackCase& c, std::ostream* out) { *out << c.name; }

class EnemyAttackDamageTest : public EnemyTurnTest, public ::testing::WithParamInterface<AttackCase> {};

// One enemy of element 1 with turn attack 30 that the enemy turn applies.
TEST_P(EnemyAttackDamageTest, TheAttackCarriesTheEnemySidesSkillRates) {
    // The damage is asked for directly in the tap phase; no enemy turn has to run for it.
    startTapPhase();
    EnemyStates& enemy = *stageEnemies().at(0);
    GetParam().change(*battle, enemy);
    EXPECT_FLOAT_EQ(enemy_turn::attackDamage(*battle, enemy), GetParam().damage);
}

// The store's rates are indexed by side, element and slot, with side 1 for the enemies. The
// default enemy 201001 has element 1, so just row [1][1] changes its attack of 30. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rates, EnemyAttackDamageTest,
    ::testing::Values(
        AttackCase{"Plain", [](QuestBattle&, EnemyStates&) {}, 30},
        AttackCase{"FirstRateOfItsElement",
                   [](QuestBattle& b, EnemyStates&) { b.skillStore.attackRate1[1][1][0] = 2; }, 60},
        AttackCase{"SecondRateOfItsElement",
                   [](QuestBattle& b, EnemyStates&) { b.skillStore.attackRate2[1][1][3] = 1.5f; }, 45},
        AttackCase{"ExactRatesRoundedToAWholeNumber",
                   [](QuestBattle& b, EnemyStates&) {
                       // 30 * 0.5 * 1.01 = 15.15, which is rounded to 15.
                       b.skillStore.attackRateExact40[1][1][5] = 0.5;
                       b.skillStore.attackRateExact41[1][1][0] = 1.01;
                   },
                   15},
        AttackCase{"ThePartySideIsNotTheEnemies",
                   [](QuestBattle& b, EnemyStates&) { b.skillStore.attackRate1[0][1][0] = 2; }, 30},
        AttackCase{"AnotherElementsRow",
                   [](QuestBattle& b, EnemyStates&) { b.skillStore.attackRate1[1][2][0] = 2; }, 30},
        AttackCase{"BossSkillRatesAndAddends",
                   [](QuestBattle&, EnemyStates& e) {
                       // The rate is applied before the addend: 30 * 2 + 7 = 67, where adding
                       // first would give 74.
                       e.attackRates[1] = 2;
                       e.attackAdds[2] = 7;
                   },
                   67},
        AttackCase{"AnElementBeyondTheRowsHasNoRates",
                   [](QuestBattle& b, EnemyStates& e) {
                       // The rate set in row 1 is there to show that an element without a row does
                       // not fall back on another one.
                       e.element = 42;
                       b.skillStore.attackRate1[1][1][0] = 2;
                   },
                   30}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

TEST_F(EnemyTurnTest, AStoreRateDoublesTheLaserThatLands) {
    QuestBattle& b = runToEnemyTurn();
    // Set when the enemy turn has already begun, so the rate has to be read later, when the attack
    // is made up: 1000 - 60 = 940.
    b.skillStore.attackRate1[skill_store::kEnemySide][1][0] = 2;
    ASSERT_GT(framesUntil([&] { return partyHp() < 1000; }, 2 * kFramesPerSecond), 0);
    EXPECT_FLOAT_EQ(partyHp(), 940);
}

// A mini-boss in the party makes a mini-boss stage: with none flying its tap
// phase ends at once, and the enemy turn follows.
TEST_F(EnemyTurnTest, AMiniBossDivesAtThePartyAndDiesByItsOwnAttack) {
    QuestBattle& b = runToEnemyTurn({.enemies = {{.id = 401001, .hp = 500, .turnAp = 40, .extra = ""}}});
    EnemyStates& miniBoss = *stageEnemies().at(0);
    // The second step is where the dive begins. The mini-boss has no hit points from here on, yet
    // the attack it has started still lands.
    ASSERT_GT(framesUntil([&] { return b.phase.phaseStep == 2; }, kFramesPerSecond), 0);
    EXPECT_EQ(miniBoss.hp, 0) << "its hit points go as it dives";

    // The turn ends 1.5 s after the attacks start; the dive lands 1.2 to 1.6 s after.
    bool stageCleared = false;
    // The stage clear at 1.5 s can come before or after the landing at 1.2 to 1.6 s. Both waits
    // therefore watch for it and keep it in the flag, as the schedule may be off again by the time
    // a wait ends.
    ASSERT_GT(framesUntil(
                  [&] {
                      stageCleared = stageCleared || b.phase.nextStageStartSchedule.on;
                      return partyHp() < 1000;
                  },
                  2 * kFramesPerSecond),
              0);
    EXPECT_FLOAT_EQ(partyHp(), 960);
    EXPECT_NEAR(miniBoss.getPositionY(), 235, 1) << "it lands on the party's line";
    // If the dive landed after the turn's end, the phase has already changed and this wait returns
    // after one frame.
    ASSERT_GT(framesUntil(
                  [&] {
                      stageCleared = stageCleared || b.phase.nextStageStartSchedule.on;
                      return b.phase.battlePhase != phase::kEnemySkillTime;
                  },
                  2 * kFramesPerSecond),
              -1);
    EXPECT_TRUE(stageCleared) << "with no enemy left the stage is cleared";
}

TEST_F(EnemyTurnTest, APartyThatFallsGoesToTheGameOverAndResumesWithATurnStart) {
    // The default enemy attacks for 30, more than the party's 20 HP; the result is held at 0 and
    // does not go negative.
    QuestBattle& b = runToEnemyTurn({.party = {{.element = 1, .kind = 1, .hp = 20}}});
    ASSERT_GT(framesUntil([&] { return b.phase.gameOverStepSchedule.on; }, 3 * kFramesPerSecond), 0);
    EXPECT_EQ(partyHp(), 0);
    // The next turn is noted for later and not scheduled yet, so that it cannot start under the
    // game over.
    EXPECT_TRUE(b.phase.resumeWithTurnStart);
    EXPECT_FALSE(b.phase.enemySkillTimeSchedule.on);
    EXPECT_FALSE(b.phase.turnStartSchedule.on);
}

TEST_F(EnemyTurnTest, AOneUpRevivesTheFallenPartyAndTheNextTurnStarts) {
    QuestBattle& b = runToEnemyTurn({.party = {{.element = 1, .kind = 1, .hp = 20}}});
    // Same losing fight as above, with the one-up given before the laser lands. The party comes
    // back with its own maximum of 20, and the turn ends as an ordinary one.
    b.turn.oneUp = true;
    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase != phase::kEnemySkillTime; }, 3 * kFramesPerSecond), 0);
    EXPECT_FLOAT_EQ(partyHp(), 20);
    EXPECT_FALSE(b.phase.gameOverStepSchedule.on);
    EXPECT_TRUE(b.phase.turnStartSchedule.on);
}

TEST_F(EnemyTurnTest, EnemiesKilledDuringTheirTurnClearTheStageAtItsEnd) {
    QuestBattle& b = runToEnemyTurn();
    // One second is past the laser's hit at about 54 frames, so the enemy has made its attack
    // before it is killed. The stage clear is then decided at the end of the turn, from the
    // enemies still alive.
    frames(kFramesPerSecond);
    stageEnemies().at(0)->hp = 0;
    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase != phase::kEnemySkillTime; }, 2 * kFramesPerSecond), 0);
    EXPECT_TRUE(b.phase.nextStageStartSchedule.on);
    EXPECT_FALSE(b.phase.turnStartSchedule.on);
}

}  // namespace
}  // namespace combat_test
