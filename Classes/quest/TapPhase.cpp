// The tap phase's clock and its end: the turn's time runs against the
// stage's time limit (or, on a mini-boss stage, until no mini-boss is left);
// then the stage is cleared or the enemy skill time begins. A challenge
// battle also ends here when its overall time runs out.
#include <cstdio>
#include <initializer_list>

#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "quest/TimeText.h"

namespace {

// The time display flashes once fewer than this many whole seconds remain.
constexpr float kFlashBelowSeconds = 5;
constexpr float kTimeUpEndMessageDelay = 2;

void hide(engine::Node* node) {
    if (node) node->setVisible(false);
}

}  // namespace

void QuestBattle::doTapPhase(float dt) {
    // t runs the phase's timers, c its clock.
    const float speedFactor = turn.speedChangeActive ? turn.speedChangeFactor : 1;
    const float t = dt * speedFactor;
    float c = dt * speedFactor;
    if (turn.slowTimeActive) c *= turn.slowTimeFactor;
    if (turn.attackActive || turn.attackStopActive) c = 0;

    if (turn.attackStopActive) {
        turn.attackStopTimer -= t;
        if (turn.attackStopTimer <= 0) turn.attackStopActive = false;
    }
    if (turn.attackActive) return;

    if (tapPhaseTimeIsOver()) {
        if (isAllEnemyDead()) {
            allEnemiesDead();
            return;
        }
        End_TapPhase();
        Start_EnemySkillTime();
        return;
    }

    if (!turn.attackStopActive) {
        phase.phaseTimer += c;
        if (phase.challengeMode && challengeTimeRunsOut(c)) return;
    }
    TapTime_Ref(phase.phaseTimer);
}

bool QuestBattle::tapPhaseTimeIsOver() const {
    if (phase.miniBossStage) return phase.miniBossesLeft < 1 && tapCombat.miniBosses().count() == 0;
    return phase.phaseTimer > stage.turnTimeLimit;
}

bool QuestBattle::challengeTimeRunsOut(float clockStep) {
    phase.challengeTime -= clockStep;
    ChallengeTime_Ref();
    if (phase.challengeTime > 0) return false;
    phase.challengeTime = 0;
    End_TapPhase();
    phase.questCleared = true;
    gameEnd();
    scheduleEndMessage(kTimeUpEndMessageDelay);
    return true;
}

void QuestBattle::TapTime_Ref(float elapsed) {
    const float remaining = stage.turnTimeLimit - elapsed;
    showTurnTime(remaining);
    if (phase.battlePhase != phase::kTapPhase || phase.timeFlashSchedule.on || phase.miniBossStage) return;
    if (!(remaining < kFlashBelowSeconds)) return;
    if (hud.dangerBeam) hud.dangerBeam->setVisible(true);
    setTimeFlashSchedule(true);
    timeFlash(false);
}

void QuestBattle::ChallengeTime_Ref() {
    if (!hud.timeLimitLabel) return;
    char text[32];
    std::snprintf(text, sizeof text, "TIME %d", wholeSeconds(phase.challengeTime));
    hud.timeLimitLabel->setString(text);
}

void QuestBattle::End_TapPhase() {
    for (engine::Ref* tap : tapCombat.taps().snapshot()) static_cast<engine::Node*>(tap)->removeFromParent();
    tapCombat.taps().removeAllObjects();
    pendingElementAttacks->removeAllObjects();
    for (engine::Ref* member : *partyMembers) static_cast<CharaSprite*>(member)->removePower();
    if (playerStatus) playerStatus->protectionTime = 0;

    for (engine::Node* node : std::initializer_list<engine::Node*>{hud.chargeLabel, hud.comboCount, hud.chainGaugeBack,
                                                                   hud.chainGaugeBar, hud.missLabel})
        hide(node);
    blackOutEnabled(false, {});

    turn.attackActive = false;
    turn.holdTargetActive = false;
    turn.holdTarget = nullptr;
    if (turn.counterAttack && background) {
        background->scrollSpeed = 1;
        background->restart();
    }

    phase.timeFlashState = true;
    timeFlash(false);
    hide(hud.dangerBeam);
    setTimeFlashSchedule(false);
    setTapPhaseSchedule(false);
    phase.battlePhase = phase::kTapPhaseEnded;
}
