// The phase machine's state: which phase runs, its clocks and the schedule flags.
#pragma once

#include <array>
#include <cstdint>

// Phases of the battle (`battlePhase`).
namespace phase {
inline constexpr int8_t kTapPhase = 0;
inline constexpr int8_t kTurnStart = 1;  // also stage start and boss arrival
inline constexpr int8_t kTapPhaseEnded = -1;
inline constexpr int8_t kEnemySkillTime = 2;
inline constexpr int8_t kBattleEnded = 3;
}  // namespace phase

// One schedule: a flag and a countdown. Its setter, given on, sets the flag
// and adds the schedule's step to the countdown (or, for a schedule that
// restarts its countdown, sets it); given off, clears the flag and zeroes the
// countdown.
struct Schedule {
    bool on = false;
    float timer = 0;
    void set(bool value, float step) {
        on = value;
        timer = value ? timer + step : 0;
    }
    void restart(bool value, float countdown) {
        on = value;
        timer = value ? countdown : 0;
    }
};

// Steps the schedule setters add (seconds).
namespace schedule_step {
inline constexpr float kTurnStart = 0.01f;
inline constexpr float kRengekiEffect = 0.03f;  // restarts the countdown
inline constexpr float kTimeFlash = 0.08f;
}  // namespace schedule_step

struct PhaseState {
    int8_t battlePhase = phase::kTurnStart;
    // Shared by the next stage start, the boss arrival and the enemy skill
    // time; the tap phase's elapsed time; the turn start's clock.
    float phaseTimer = 0;
    int phaseStep = 0;

    Schedule turnStartSchedule;        // `turnStartScheduled` / `turnStartTimer`
    Schedule tapPhaseSchedule;         // `tapPhaseScheduled`
    Schedule nextStageStartSchedule;   // `nextStageStartScheduled`
    Schedule enemySkillTimeSchedule;   // `enemySkillTimeScheduled`
    Schedule bossComeSchedule;         // `bossComeScheduled`
    Schedule rengekiEffectSchedule;    // `rengekiEffectScheduled` / `rengekiEffectTimer`
    Schedule messageStepSchedule;      // `messageStepScheduled`
    Schedule gameOverStepSchedule;     // `gameOverStepScheduled`
    Schedule timeFlashSchedule;        // `timeFlashScheduled` / `timeFlashTimer`
    Schedule tutorialCommandSchedule;  // `commandTimerOn` / `commandTimer`

    bool pauseFlag = false;
    bool debugStepActive = false;
    float debugStepTime = 0;
    float gameOverTimer = 0;
    int gameOverStep = 0;
    bool resumeWithTurnStart = false;

    bool questCleared = false;
    bool bigBoss = false;
    bool miniBossStage = false;
    int miniBossesLeft = 0;
    bool challengeMode = false;
    float challengeTime = 0;
    bool messagesHeld = false;
    int shownMessageCount = 0;
    bool timeFlashState = false;
    // The boss pinch music is armed for this stage (the party's hit points
    // watch for the last enemy's pinch).
    bool bossPinchMusicArmed = false;
    // The result went to the host; later taps on the end screen do nothing.
    bool resultHandedOver = false;

    // Snapshot of the values that decide whether the slow-time clock runs
    // (pauseFlag, attackActive, attackStopActive, pauseMenuOpen, the game over
    // schedule, tap phase); a change re-evaluates its pause.
    std::array<bool, 6> pauseSnapshot = {};
};
