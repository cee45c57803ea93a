// The knock-out rule after a ball that empties the party's hit points: the
// game over and the continue dialog's wait, the 1UP revival, invincibility.
#include "PlayerHpFixture.h"

#include <string>

#include "combat/MyStates.h"
#include "presentation/OutlinedLabel.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kWaitingForContinueButton = 3;

class PartyKnockOutTest : public PlayerHpTest {
protected:
    static bool queued(const QuestBattle& b, const std::string& text) {
        // The whole message has to match, and every entry of the queue is taken to be a
        // MessageData.
        for (engine::Ref* object : *b.messageQueue)
            if (static_cast<MessageData*>(object)->getString() == text) return true;
        return false;
    }
};

TEST_F(PartyKnockOutTest, AFallPausesTheBattleAndWaitsAtTheContinueDialog) {
    QuestBattle& b = startTapPhase();
    hitParty(1, 5000);
    // 5000 damage against 1000 HP stops at 0 and does not go below it.
    EXPECT_EQ(b.playerStatus->hp, 0);
    EXPECT_TRUE(b.phase.pauseFlag);
    EXPECT_TRUE(b.phase.gameOverStepSchedule.on);
    // Taken after the fall, so that the later comparison covers only the time spent paused.
    const float clock = b.phase.phaseTimer;

    const int waited = framesUntil([&] { return b.phase.gameOverStep == kWaitingForContinueButton; }, 300);
    // 2 s are 120 frames, and two more go to the steps around the wait.
    EXPECT_NEAR(waited, 2 * 60 + 2, 2) << "the continue dialog opens 2 s after the fall";
    frames(120);
    EXPECT_EQ(b.phase.gameOverStep, kWaitingForContinueButton) << "it waits for a button";
    EXPECT_FLOAT_EQ(b.phase.phaseTimer, clock) << "the tap phase stands still meanwhile";
}

TEST_F(PartyKnockOutTest, AHeldOneUpRevivesThePartyOnce) {
    QuestBattle& b = startTapPhase();
    b.turn.oneUp = true;
    hitParty(1, 5000);
    // The revival gives back the full 1000 HP, not a part of it.
    EXPECT_FLOAT_EQ(b.playerStatus->hp, 1000);
    EXPECT_EQ(b.playerStatus->getHpLabel()->getString(), "HP 1000");
    EXPECT_FALSE(b.turn.oneUp) << "the 1UP is used up";
    EXPECT_FALSE(b.phase.gameOverStepSchedule.on);
    EXPECT_FALSE(b.phase.pauseFlag);
    EXPECT_TRUE(queued(b, "1UP発動！"));

    // Waits past the 180 frames of protection, as the second ball would otherwise do nothing.
    frames(200);
    hitParty(1, 5000);
    EXPECT_EQ(b.playerStatus->hp, 0) << "a second fall has no 1UP left";
    EXPECT_TRUE(b.phase.gameOverStepSchedule.on);
}

TEST_F(PartyKnockOutTest, InvincibilityKeepsTheBattleGoingAtNoHp) {
    // Has to be set before the battle is started.
    nativeSetMutekiFlag(1);
    QuestBattle& b = startTapPhase();
    // A 1UP is held on purpose: that it is still there afterwards shows that invincibility takes
    // precedence over the revival.
    b.turn.oneUp = true;
    hitParty(1, 5000);
    EXPECT_EQ(b.playerStatus->hp, 0);
    EXPECT_EQ(b.results.damageTakenTotal, 5000u) << "the damage counts as usual";
    EXPECT_TRUE(b.turn.oneUp) << "no 1UP is spent on an invincible party";
    EXPECT_FALSE(b.phase.gameOverStepSchedule.on);

    const float clock = b.phase.phaseTimer;
    frames(200);
    // A further hit at 0 HP must neither push the value below 0 nor bring on the game over late.
    hitParty(2, 300);
    EXPECT_EQ(b.playerStatus->hp, 0);
    EXPECT_EQ(b.phase.battlePhase, phase::kTapPhase);
    EXPECT_GT(b.phase.phaseTimer, clock) << "the tap phase goes on";
}

}  // namespace
}  // namespace combat_test
