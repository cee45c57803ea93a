// The schedule setters: on sets the flag and re-arms the countdown by the
// schedule's step; off clears both.
#include "quest/QuestBattle.h"

void QuestBattle::setTurnStartSchedule(bool on) { phase.turnStartSchedule.set(on, schedule_step::kTurnStart); }

// A step of 0 adds no waiting time of its own.
void QuestBattle::setTapPhaseSchedule(bool on) { phase.tapPhaseSchedule.set(on, 0); }

void QuestBattle::setNextStageStartSchedule(bool on) { phase.nextStageStartSchedule.set(on, 0); }

void QuestBattle::setEnemySkillTimeSchedule(bool on) { phase.enemySkillTimeSchedule.set(on, 0); }

void QuestBattle::setBossComeSchedule(bool on) { phase.bossComeSchedule.set(on, 0); }

void QuestBattle::setRengekiEffectSchedule(bool on) {
    // This schedule and the tutorial command's go through restart(), the others through set().
    phase.rengekiEffectSchedule.restart(on, schedule_step::kRengekiEffect);
}

// init() turns this one on right after it schedules doStep.
void QuestBattle::setMessageStepSchedule(bool on) { phase.messageStepSchedule.set(on, 0); }

void QuestBattle::setGameOverStepSchedule(bool on) { phase.gameOverStepSchedule.set(on, 0); }

void QuestBattle::setTimeFlashSchedule(bool on) { phase.timeFlashSchedule.set(on, schedule_step::kTimeFlash); }

// The only setter whose countdown length comes from the caller; the others use a fixed step or 0.
void QuestBattle::setTutorialCommandSchedule(bool on, float seconds) {
    phase.tutorialCommandSchedule.restart(on, seconds);
}
