// The tap phase's frame step: its two time steps (timers and the clock, which
// stands still during an attack and runs slower in slow time), the tutorial
// script's timer, the chain run,
// the attack, rapid fire, the enemies' charge display, the timetable, the
// skill timers, and its end: time over with no enemy ball left (at most 30 s
// later) or, on a mini-boss stage, no mini-boss left. A challenge battle also
// ends here when its overall time runs out. End_TapPhase closes the phase.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "quest/TimeText.h"
#include "tapcombat/Element_Number.h"

namespace {

// The time display flashes once fewer than this many whole seconds remain.
constexpr float kFlashBelowSeconds = 5;
constexpr float kTimeUpEndMessageDelay = 2;
// After the turn time the phase waits this long at most for the last enemy balls.
constexpr float kLastBallsWait = 30;
constexpr float kChargeDisplayInterval = 0.4f;

void hide(engine::Node* node) {
    if (node) node->setVisible(false);
}

}  // namespace

void QuestBattle::doTapPhase(float dt) {
    const ChainRun& run = tapCombat.chainRun();
    // t runs the phase's timers, c its clock.
    const float speedFactor = turn.speedChangeActive ? turn.speedChangeFactor : 1;
    const float t = dt * speedFactor;
    float c = dt;
    if (run.slowActive) c *= run.slowRate;
    c *= speedFactor;
    if (turn.attackActive || turn.attackStopActive) c = 0;
    c *= skillSlowFactor();

    if (turn.attackStopActive) {
        turn.attackStopTimer -= t;
        if (turn.attackStopTimer <= 0) turn.attackStopActive = false;
    }
    tutorial.tapPhaseStep(dt, c);
    if (run.chainActive) {
        tapCombat.ChainTime_Ref();
        tapCombat.doChainPhase(t);
    }
    doAttackPhase(t);
    tapCombat.doHoldFire(t);
    if (!turn.attackActive) bonusTimers(t);
    enemyChargeDisplay(t);
    enemyStatusStep(t, c);
    if (playerStatus) playerStatus->protectionStep(c);
    ballLauncher.doBulletTimetable();
    skillManagement(c);
    enemySkillTimeCheck(skillStopActive() ? 0 : c);
    if (turn.attackActive) return;

    if (tapPhaseEnds()) return;
    if (tapCombat.AliveBallCount_MiniBoss() == 0) tutorial.entryCommandExe("3");
    if (!skillStopActive() && !turn.attackStopActive) {
        phase.phaseTimer += c;
        if (phase.challengeMode && challengeTimeRunsOut(c)) return;
    }
    TapTime_Ref(phase.phaseTimer);
}

void QuestBattle::enemyChargeDisplay(float t) {
    if (i_noEnemyChargeEffect) return;
    turn.chargeEffectTimer += t;
    if (!(turn.chargeEffectTimer > kChargeDisplayInterval)) return;
    const float limit = stage.turnTimeLimit;
    const float charge = limit > 0 ? std::min(1.0f, phase.phaseTimer / limit) : 1.0f;
    for (engine::Ref* object : *enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (!(enemy->hp > 0)) continue;
        setEnemyCharge2(enemy->getPosition(), charge, 1);
        enemy->ChargeRef(charge);
    }
    turn.chargeEffectTimer = 0;
}

bool QuestBattle::tapPhaseEnds() {
    if (phase.miniBossStage) {
        if (phase.miniBossesLeft >= 1 || tapCombat.AliveBallCount_MiniBoss() != 0) return false;
        if (!judgeEnemyAllDeath()) {
            End_TapPhase();
            Start_EnemySkillTime();
        }
        return true;
    }
    const float limit = stage.turnTimeLimit;
    if (!(phase.phaseTimer > limit)) return false;
    if (tapCombat.AliveBallCount(Element_All) != 0 && !(phase.phaseTimer > limit + kLastBallsWait)) return false;
    if (judgeEnemyAllDeath()) return true;
    if (tapCombat.chainRun().rengekiCount > 0) {
        hide(hud.dangerBeam);
        turn.counterAttack = true;
        results.counterAttackCount += 1;
        tapCombat.startCounterAttack();
        return true;
    }
    End_TapPhase();
    Start_EnemySkillTime();
    return true;
}

bool QuestBattle::challengeTimeRunsOut(float clockStep) {
    phase.challengeTime -= clockStep;
    ChallengeTime_Ref();
    if (phase.challengeTime > 0) return false;
    phase.challengeTime = 0;
    End_TapPhase();
    phase.questCleared = true;
    tapCombat.BallAllDelete(this, true, true);
    tapCombat.DeleteTapArray_All();
    pendingElementAttacks->removeAllObjects();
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
    tapCombat.BallAllDelete(this, true, false);
    tapCombat.DeleteTapArray_All();
    pendingElementAttacks->removeAllObjects();
    for (engine::Ref* member : *partyMembers) static_cast<CharaSprite*>(member)->removePower();
    for (engine::Ref* enemy : *enemies) static_cast<EnemyStates*>(enemy)->endTargetLock();
    if (playerStatus) playerStatus->protectionTime = 0;

    for (engine::Node* node : std::initializer_list<engine::Node*>{hud.chargeLabel, hud.comboCount, hud.chainGaugeBack,
                                                                   hud.chainGaugeBar, hud.missLabel})
        hide(node);
    blackOutEnabled(false, {});

    turn.attackActive = false;
    tapCombat.releaseHoldTarget();
    tapCombat.SlowEnd();
    tapCombat.ChainEnd();
    resetChargeAttrCount();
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
