// The pause primitives: a full pause of the director and the layer, the
// pause flag alone, and the debug menu's pause toggle and one-frame step.
#include "engine/core/Director.h"
#include "quest/QuestBattle.h"

void QuestBattle::gamePause() {
    engine::Director::getInstance()->pause();
    pauseSchedulerAndActions();
    phase.pauseFlag = true;
}

void QuestBattle::gameResume() {
    engine::Director::getInstance()->resume();
    resumeSchedulerAndActions();
    phase.pauseFlag = false;
}

void QuestBattle::setPauseFlag(bool flag) { phase.pauseFlag = flag; }

void QuestBattle::gamePauseAndResume(engine::Ref*) {
    if (phase.pauseFlag) gameResume();
    else gamePause();
}

void QuestBattle::debugOneFrame(engine::Ref*) {
    if (!phase.pauseFlag) return;
    phase.debugStepTime = frameTime;
    gameResume();
    phase.debugStepActive = true;
}
