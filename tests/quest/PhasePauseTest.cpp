// The pause flag: the phase routines stand still, the pause-proof schedules
// (message queue, game over step, chain colour cycle, time flash) go on.
#include <set>
#include <string>

#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

constexpr int kPausedFrames = 30;

std::string colourText(engine::Color3B colour) {
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
}

class PhasePauseTest : public PhaseTest {
protected:
    // Pauses the battle for a while: nothing of the running phase may move.
    void expectFrozenWhilePaused(QuestBattle& battle, const char* phaseName) {
        const PhaseState before = battle.phase;
        const std::string shownSeconds = battle.hud.turnSeconds->getString();
        battle.phase.pauseFlag = true;
        frames(kPausedFrames);
        EXPECT_EQ(battle.phase.phaseTimer, before.phaseTimer) << phaseName;
        EXPECT_EQ(battle.phase.phaseStep, before.phaseStep) << phaseName;
        EXPECT_EQ(battle.phase.battlePhase, before.battlePhase) << phaseName;
        EXPECT_EQ(battle.hud.turnSeconds->getString(), shownSeconds) << phaseName;
        battle.phase.pauseFlag = false;
        frames(2);
        EXPECT_NE(battle.phase.phaseTimer, before.phaseTimer) << phaseName << " runs again";
    }
};

TEST_F(PhasePauseTest, EveryPhaseRoutineStandsStillWhilePaused) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();

    frames(3);
    const int stageNo = battle.stage.stageNo;
    expectFrozenWhilePaused(battle, "next stage start");
    EXPECT_EQ(battle.stage.stageNo, stageNo);

    ASSERT_GT(framesUntil([&] { return battle.phase.turnStartSchedule.on; }), 0);
    frames(20);
    expectFrozenWhilePaused(battle, "turn start");

    runToTapPhase(battle);
    frames(60);
    expectFrozenWhilePaused(battle, "tap phase");

    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kEnemySkillTime; }), 0);
    frames(10);
    expectFrozenWhilePaused(battle, "enemy skill time");

    // The second stage is the last: its boss arrives.
    killEnemies(battle);
    ASSERT_GT(framesUntil([&] { return battle.phase.bossComeSchedule.on; }), 0);
    frames(30);
    expectFrozenWhilePaused(battle, "boss arrival");
}

TEST_F(PhasePauseTest, ThePauseProofSchedulesGoOnWhilePaused) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    // Under 5 s left the time display flashes.
    ASSERT_GT(framesUntil([&] { return battle.phase.timeFlashSchedule.on; }), 0);

    // The party falls in the tap phase: the game pauses and the game over step starts.
    battle.phase.pauseFlag = true;
    battle.phase.phaseStep = 0;
    battle.setGameOverStepSchedule(true);
    battle.setMessage("1UP", 1, {});
    battle.setRengekiEffectSchedule(true);
    const float pausedAt = battle.phase.phaseTimer;
    std::set<std::string> comboColours, timeColours;
    for (int frame = 0; frame < 10; ++frame) {
        frames(1);
        comboColours.insert(colourText(battle.hud.comboCount->getColor()));
        timeColours.insert(colourText(battle.hud.turnSeconds->getColor()));
    }
    EXPECT_EQ(battle.phase.phaseTimer, pausedAt);
    for (const char* cycled : {"255,0,255", "255,255,0", "0,255,255"})
        EXPECT_EQ(comboColours.count(cycled), 1u) << "the chain colour cycle: " << cycled;
    EXPECT_EQ(timeColours.size(), 2u) << "the time flash";
    ASSERT_EQ(battle.messageQueue->count(), 1u);
    auto* message = battle.messageQueue->at<MessageData>(0);
    EXPECT_TRUE(message->started) << "the message queue";
    EXPECT_EQ(message->getParent(), &battle);

    frames(150);
    EXPECT_EQ(battle.phase.phaseTimer, pausedAt);
    EXPECT_EQ(battle.messageQueue->count(), 0u) << "the message went after its time";
    EXPECT_EQ(battle.phase.gameOverStep, 3) << "the game over step waits for the continue dialog";
}

}  // namespace
}  // namespace quest_test
