// The game over step: the party falls in the enemy skill time, the step
// waits 2 s and offers the continue; a negative price ends the battle; a
// paid continue restores the party.
#include <string>
#include <vector>

#include "combat/MyStates.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

constexpr int kWaitingForContinue = 3;
constexpr int kContinuePaid = 10;

class PhaseGameOverTest : public PhaseTest {
protected:
    // Runs the battle until the party falls to the enemies' attack.
    QuestBattle& fallInTheEnemySkillTime() {
        addStandardParties();
        addStage({kFirstPartyId, kSecondPartyId});
        QuestBattle& battle = startBattle();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kEnemySkillTime; }), 0);
        // The party falls during the enemy skill time; the battle finds the empty hit points in a
        // later frame and switches the game over step on.
        battle.playerStatus->setHP(0);
        EXPECT_GT(framesUntil([&] { return battle.phase.gameOverStepSchedule.on; }), 0);
        return battle;
    }
};

TEST_F(PhaseGameOverTest, AfterTheFallTheStepWaitsTwoSecondsForTheContinueOffer) {
    // Sent before this test has started a battle; the fall and the wait below must run as if it
    // had not come.
    nativeReturnContinue();
    QuestBattle& battle = fallInTheEnemySkillTime();
    // Notes that the battle has to go on with a new turn; a paid continue uses this up.
    EXPECT_TRUE(battle.phase.resumeWithTurnStart);
    EXPECT_FALSE(battle.phase.enemySkillTimeSchedule.on);

    const int toOffer = framesUntil([&] { return battle.phase.gameOverStep == kWaitingForContinue; });
    // The wait is 120 frames, and the steps around it take about two more.
    EXPECT_NEAR(toOffer, 2 * 60 + 2, 1);
    // The phase stays where the party fell, so the game over runs beside the phase machine and not
    // as a phase of its own.
    EXPECT_EQ(battle.phase.battlePhase, phase::kEnemySkillTime);
    EXPECT_FALSE(battle.phase.turnStartSchedule.on) << "the battle stands still";

    nativeReturnContinue();
    // The call sets the step back at once, without a frame. One frame later the offer stands
    // again, so the 2 s are not waited a second time.
    EXPECT_EQ(battle.phase.gameOverStep, 2) << "back from the shop: the offer is made again";
    frames(1);
    EXPECT_EQ(battle.phase.gameOverStep, kWaitingForContinue);
}

TEST_F(PhaseGameOverTest, AReturnFromTheShopOutsideTheGameOverChangesNothing) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    // In the tap phase no game over is running, so the call must neither start one nor move its
    // step.
    nativeReturnContinue();
    EXPECT_FALSE(battle.phase.gameOverStepSchedule.on);
    EXPECT_EQ(battle.phase.gameOverStep, 0);
}

TEST_F(PhaseGameOverTest, WithANegativePriceTheBattleEndsAsGameOver) {
    // The price is set before the party falls, so it is in place when the step would make its
    // offer.
    nativeSetConsumeGmemory(-1);
    QuestBattle& battle = fallInTheEnemySkillTime();
    ASSERT_GT(framesUntil([&] { return battle.hud.endMenu != nullptr; }), 0);
    EXPECT_EQ(battle.hud.bannerLabel->getString(), "GameOver...");
    EXPECT_FALSE(battle.phase.gameOverStepSchedule.on);
    // The end screen is shared with a won battle, but here the clear flag stays false.
    EXPECT_FALSE(battle.phase.questCleared);
    EXPECT_EQ(battle.phase.battlePhase, phase::kBattleEnded);

    tap(320, 480);
    EXPECT_EQ(hostMessages(host::command::kEndActivity), std::vector<std::string>{"endActivity"});
}

TEST_F(PhaseGameOverTest, APaidContinueRestoresThePartyAndStartsTheNextTurn) {
    // The player holds 7 and the continue costs 5, as the message below shows, which leaves 2.
    nativeSetGMemory(7);
    QuestBattle& battle = fallInTheEnemySkillTime();
    ASSERT_GT(framesUntil([&] { return battle.phase.gameOverStep == kWaitingForContinue; }), 0);

    // The continue dialog's pay button.
    battle.phase.gameOverTimer = 0;
    // Sets the step directly, without going through the dialog; the next frame carries out the
    // payment and sends the message to the host.
    battle.phase.gameOverStep = kContinuePaid;
    frames(1);
    EXPECT_EQ(hostMessages(host::command::kUseGmemory),
              std::vector<std::string>{"world_no=1&stage_no=1&area_category=-1&g_memory=5"});
    EXPECT_EQ(i_Gmemory, 2);

    const int toResume = framesUntil([&] { return !battle.phase.gameOverStepSchedule.on; });
    // The wait of 0.2 s is 12 frames, plus the one in which the schedule is seen off.
    EXPECT_NEAR(toResume, 13, 1) << "0.2 s after the payment";
    EXPECT_EQ(battle.playerStatus->hp, battle.playerStatus->hpMax);
    EXPECT_FALSE(battle.phase.pauseFlag);
    // The note made at the fall is cleared once the turn start is on, so it cannot trigger a
    // second one.
    EXPECT_FALSE(battle.phase.resumeWithTurnStart);
    EXPECT_TRUE(battle.phase.turnStartSchedule.on);
    EXPECT_EQ(battle.phase.battlePhase, phase::kTurnStart);
    EXPECT_TRUE(battle.turn.attackStopActive);
    // The enemies' attack stop has its full 2 s left: none of it has run down in the frame that
    // resumes the battle.
    EXPECT_FLOAT_EQ(battle.turn.attackStopTimer, 2.0f);
}

}  // namespace
}  // namespace quest_test
