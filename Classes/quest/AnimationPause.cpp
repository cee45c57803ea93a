// The slow-time clock's animation runs only while the tap phase itself runs:
// not while paused, attacking, in the stop time after an attack, in the pause
// menu or in the game over step.
#include "presentation/CustomActionManager.h"
#include "quest/NodeTags.h"
#include "quest/QuestBattle.h"

void QuestBattle::checkPauseAction() {
    const bool halted = phase.pauseFlag || turn.attackActive || turn.attackStopActive || pauseMenuOpen ||
                        phase.gameOverStepSchedule.on;
    const bool inTapPhase = phase.battlePhase == phase::kTapPhase;
    const std::array<bool, 6> watched = {phase.pauseFlag,     turn.attackActive,
                                         turn.attackStopActive, pauseMenuOpen,
                                         phase.gameOverStepSchedule.on, inTapPhase};
    if (watched == phase.pauseSnapshot) return;
    phase.pauseSnapshot = watched;
    if (!actionManager) return;
    if (!halted && inTapPhase) actionManager->resumeActionByTag(node_tag::kSlowTimeClock);
    else actionManager->pauseActionByTag(node_tag::kSlowTimeClock);
}
