// The turn cycle: the tap phase runs out into the enemy skill time, which
// leads to the next turn, or to the next stage when no enemy is left.
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

// Drives a battle from the tap phase through the enemy skill time and checks which schedule takes
// over. Phases hand over through schedule flags: the old one goes off and the next one goes on.
// Whether enemies are left at the end of the enemy skill time decides between another turn and
// another stage.
class PhaseTurnCycleTest : public PhaseTest {
protected:
    QuestBattle& startInTapPhase() {
        addStandardParties();
        addStage({kFirstPartyId, kSecondPartyId});
        QuestBattle& battle = startBattle();
        runToTapPhase(battle);
        return battle;
    }
};

TEST_F(PhaseTurnCycleTest, TheTurnRunsOutIntoTheEnemySkillTimeAndThenTheNextTurn) {
    QuestBattle& battle = startInTapPhase();
    EnemyStates& enemy = *enemiesOf(battle).at(0);
    // Moved away from home first; otherwise the return could not be told from never having moved.
    enemy.setPosition(enemy.homePosition + engine::Vec2(40, -30));

    const int tapFrames = framesUntil([&] { return battle.phase.battlePhase == phase::kEnemySkillTime; });
    // 12.5 * 60 = 750 frames.
    EXPECT_NEAR(tapFrames, 12.5 * 60, 1) << "the turn's time limit";
    EXPECT_FALSE(battle.phase.tapPhaseSchedule.on);
    EXPECT_TRUE(battle.phase.enemySkillTimeSchedule.on);
    EXPECT_EQ(enemy.getPosition(), enemy.homePosition) << "the enemies go home for their turn";

    const int skillFrames = framesUntil([&] { return battle.phase.battlePhase == phase::kTurnStart; });
    EXPECT_NEAR(skillFrames, 2 * 60, 2) << "0.5 s before and 1.5 s after the enemies' attack";
    EXPECT_FALSE(battle.phase.enemySkillTimeSchedule.on);
    EXPECT_TRUE(battle.phase.turnStartSchedule.on);
    EXPECT_EQ(battle.stage.stageIndex, 0) << "the stage goes on";

    runToTapPhase(battle);
    EXPECT_EQ(battle.stage.stageTurn, 2);
}

TEST_F(PhaseTurnCycleTest, NoEnemyLeftAtTheEndOfTheEnemySkillTimeStartsTheNextStage) {
    QuestBattle& battle = startInTapPhase();
    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kEnemySkillTime; }), 0);
    // Killed after the tap phase has ended, so it is the check at the end of the enemy skill time
    // that finds the stage empty.
    killEnemies(battle);
    ASSERT_GT(framesUntil([&] { return !battle.phase.enemySkillTimeSchedule.on; }), 0);
    // The phase already reads kTurnStart during the next stage start, so the schedule flags are
    // what tells the two apart.
    EXPECT_EQ(battle.phase.battlePhase, phase::kTurnStart);
    EXPECT_TRUE(battle.phase.nextStageStartSchedule.on);
    EXPECT_EQ(battle.stage.stageIndex, 1);
    EXPECT_FALSE(battle.phase.turnStartSchedule.on);
}

}  // namespace
}  // namespace quest_test
