// The phase dispatcher: runs every switched-on schedule of the frame. While
// the game is paused only the pause-proof schedules act.
#include "quest/QuestBattle.h"

namespace {

// A schedule whose routine runs on every frame while it is on.
struct EveryFrameSchedule {
    Schedule PhaseState::*schedule;
    void (QuestBattle::*routine)(float);
    void (QuestBattle::*setter)(bool);
};

// Counts a countdown schedule down; true when its countdown ran out.
bool countDown(Schedule& schedule, float dt) {
    if (!schedule.on) return false;
    schedule.timer -= dt;
    return schedule.timer <= 0;
}

}  // namespace

void QuestBattle::setSchedullTimer(float dt) {
    // In dispatch order, after the turn start.
    static constexpr EveryFrameSchedule kPhaseSchedules[] = {
        {&PhaseState::tapPhaseSchedule, &QuestBattle::doTapPhase, &QuestBattle::setTapPhaseSchedule},
        {&PhaseState::nextStageStartSchedule, &QuestBattle::doNextStageStart,
         &QuestBattle::setNextStageStartSchedule},
        {&PhaseState::enemySkillTimeSchedule, &QuestBattle::doEnemySkillTime,
         &QuestBattle::setEnemySkillTimeSchedule},
        {&PhaseState::bossComeSchedule, &QuestBattle::doBossCome, &QuestBattle::setBossComeSchedule},
    };

    if (!phase.pauseFlag) {
        // The routine re-arms its own schedule and the dispatcher re-arms it
        // again, so each run puts the countdown 0.02 s ahead.
        if (countDown(phase.turnStartSchedule, dt)) {
            doTurnStart(dt);
            setTurnStartSchedule(phase.turnStartSchedule.on);
        }
        for (const EveryFrameSchedule& entry : kPhaseSchedules) {
            if (!(phase.*entry.schedule).on) continue;
            (this->*entry.routine)(dt);
            (this->*entry.setter)((phase.*entry.schedule).on);
        }
    }

    if (countDown(phase.rengekiEffectSchedule, dt)) {
        RengekiEffect_Flash();
        setRengekiEffectSchedule(true);
    }
    if (phase.messageStepSchedule.on && !phase.messagesHeld) {
        doMessageStep(dt);
        setMessageStepSchedule(phase.messageStepSchedule.on);
    }
    if (phase.gameOverStepSchedule.on) {
        doGameOver(dt);
        setGameOverStepSchedule(phase.gameOverStepSchedule.on);
    }
    if (countDown(phase.timeFlashSchedule, dt)) timeFlash(false);
}
