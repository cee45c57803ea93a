// The pause flag: the phase routines stand still, the pause-proof schedules
// (message queue, game over step, chain colour cycle, time flash) go on.
#include <set>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "host/HostChannel.h"
#include "quest/NodeTags.h"
#include "presentation/OutlinedLabel.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

// Stops a running battle through its pause flag, the attack flag, the loading view or the debug
// step, and compares phase state before and after a number of frames. The main measure is
// phase.phaseTimer: it must keep its exact value while the battle waits and move again afterwards.
// Schedules that ignore the pause are judged by what they show, such as label colours, queued
// messages and the game over step. The tests write battle.phase and battle.turn directly to reach
// a state, so the order of those writes and the frames between them matters.
constexpr int kPausedFrames = 30;

// Turns a colour into text such as "255,0,255", which a std::set can order and a failure message
// can show.
std::string colourText(engine::Color3B colour) {
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
}

class PhasePauseTest : public PhaseTest {
protected:
    // Pauses the battle for a while: nothing of the running phase may move.
    void expectFrozenWhilePaused(QuestBattle& battle, const char* phaseName) {
        // A copy by value, not a reference: the battle changes its own phase state while these
        // numbers must stay as they were.
        const PhaseState before = battle.phase;
        const std::string shownSeconds = battle.hud.turnSeconds->getString();
        battle.phase.pauseFlag = true;
        frames(kPausedFrames);
        EXPECT_EQ(battle.phase.phaseTimer, before.phaseTimer) << phaseName;
        EXPECT_EQ(battle.phase.phaseStep, before.phaseStep) << phaseName;
        EXPECT_EQ(battle.phase.battlePhase, before.battlePhase) << phaseName;
        EXPECT_EQ(battle.hud.turnSeconds->getString(), shownSeconds) << phaseName;
        battle.phase.pauseFlag = false;
        // Two frames, because the turn start's clock stands still on about one frame in six; after
        // a single frame the timer could still be equal.
        frames(2);
        EXPECT_NE(battle.phase.phaseTimer, before.phaseTimer) << phaseName << " runs again";
    }
};

TEST_F(PhasePauseTest, EveryPhaseRoutineStandsStillWhilePaused) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();

    // Three frames run steps 0 to 2 of the stage start, so the stage number has been raised
    // already and the pause falls between two steps.
    frames(3);
    const int stageNo = battle.stage.stageNo;
    expectFrozenWhilePaused(battle, "next stage start");
    EXPECT_EQ(battle.stage.stageNo, stageNo);

    ASSERT_GT(framesUntil([&] { return battle.phase.turnStartSchedule.on; }), 0);
    // A third of a second into the three seconds of the turn start, well away from both ends.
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
    // The flash changes colour after 4 or 5 frames, so ten frames are enough to see both of its
    // colours.
    for (int frame = 0; frame < 10; ++frame) {
        frames(1);
        comboColours.insert(colourText(battle.hud.comboCount->getColor()));
        timeColours.insert(colourText(battle.hud.turnSeconds->getColor()));
    }
    EXPECT_EQ(battle.phase.phaseTimer, pausedAt);
    for (const char* cycled : {"255,0,255", "255,255,0", "0,255,255"})
        EXPECT_EQ(comboColours.count(cycled), 1u) << "the chain colour cycle: " << cycled;
    // Exactly two: a third colour would mean that something else also writes to the label.
    EXPECT_EQ(timeColours.size(), 2u) << "the time flash";
    ASSERT_EQ(battle.messageQueue->count(), 1u);
    auto* message = battle.messageQueue->at<MessageData>(0);
    EXPECT_TRUE(message->started) << "the message queue";
    EXPECT_EQ(message->getParent(), &battle);

    // 160 frames since the message was queued are about 2.7 s, more than its 1 s and the 0.2 s of
    // its opening.
    frames(150);
    EXPECT_EQ(battle.phase.phaseTimer, pausedAt);
    EXPECT_EQ(battle.messageQueue->count(), 0u) << "the message went after its time";
    EXPECT_EQ(battle.phase.gameOverStep, 3) << "the game over step waits for the continue dialog";
}

TEST_F(PhasePauseTest, TheSlowTimeClockRunsOnlyWhileTheTapPhaseRuns) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    engine::Sprite* clock = engine::Sprite::create("white1x1.png");
    // The test supplies the clock itself. The battle gets no pointer to it, so the tag is what
    // links the two.
    battle.addChild(clock, 300, node_tag::kSlowTimeClock);
    // A full turn per second is about 6 degrees a frame, so a single frame is enough to tell
    // turning from standing still.
    clock->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    engine::ActionManager& actions = *engine::Director::getInstance()->getActionManager();

    runToTapPhase(battle);
    frames(1);
    EXPECT_FALSE(actions.isTargetPaused(clock));
    const float turning = clock->getRotation();
    frames(1);
    EXPECT_NE(clock->getRotation(), turning);

    // Set by hand, without a real attack. The phase is still the tap phase, which shows that the
    // attack alone stops the clock.
    battle.turn.attackActive = true;  // the party attacks
    frames(1);
    EXPECT_TRUE(actions.isTargetPaused(clock));
    const float stopped = clock->getRotation();
    frames(5);
    EXPECT_EQ(clock->getRotation(), stopped);

    battle.turn.attackActive = false;
    frames(1);
    EXPECT_FALSE(actions.isTargetPaused(clock));
    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase != phase::kTapPhase; }), 0);
    // The clock's state follows in the battle's frame step, hence one more frame after the phase
    // has changed.
    frames(1);
    EXPECT_TRUE(actions.isTargetPaused(clock)) << "the tap phase is over";
}

TEST_F(PhasePauseTest, TheLoadingViewPausesTheTapPhaseButNotTheTurnStart) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    ASSERT_GT(framesUntil([&] { return battle.phase.turnStartSchedule.on; }), 0);

    nativeSetEnableLoadingView(1);
    frames(20);
    EXPECT_EQ(hostMessages(host::command::kLoadingViewEnd).size(), 20u) << "once a frame";
    EXPECT_FALSE(battle.pauseMenuOpen) << "no pause menu outside the tap phase";
    // Switched off before the tap phase, where it would open the pause menu. It also stops the
    // messages, so the count stays at 20 until the view comes back.
    nativeSetEnableLoadingView(0);

    runToTapPhase(battle);
    nativeSetEnableLoadingView(1);
    frames(3);
    EXPECT_TRUE(battle.pauseMenuOpen);
    const float pausedAt = battle.phase.phaseTimer;
    frames(30);
    EXPECT_EQ(battle.phase.phaseTimer, pausedAt) << "the battle waits behind the pause menu";
    // 20 from the turn start, then 3 + 30 from the tap phase: the messages go on while the pause
    // menu is open.
    EXPECT_EQ(hostMessages(host::command::kLoadingViewEnd).size(), 20u + 33u);
}

TEST_F(PhasePauseTest, TheDebugStepRunsOneFrameAndPausesAgain) {
    nativeSetDebugEnable(1);
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    battle.gamePause();
    frames(5);
    // Read after five paused frames, so the timer has settled before the single step.
    const float pausedAt = battle.phase.phaseTimer;

    battle.debugOneFrame(nullptr);
    // Ten frames pass, yet the timer may grow by one kStep: the step has to set the pause again by
    // itself.
    frames(10);
    EXPECT_TRUE(battle.phase.pauseFlag);
    EXPECT_FALSE(battle.phase.debugStepActive);
    EXPECT_NEAR(battle.phase.phaseTimer, pausedAt + kStep, 1e-5f) << "one frame step of battle time";
}

}  // namespace
}  // namespace quest_test
