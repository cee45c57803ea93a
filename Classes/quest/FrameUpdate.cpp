// The head of the per-frame update: frame time, pause, the host's requests,
// then the phase dispatcher. The ball and tap passes follow it.
#include <algorithm>

#include "host/GameData.h"
#include "host/HostChannel.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kMaxFrameTime = 0.4f;
// A speed change whose remaining time is at or below this never ends by time.
constexpr float kEndlessSpeedChange = -9999;

// The host covers the surface with its loading view: tell it the battle saw
// that, and in the tap phase open the pause menu so the player resumes by hand.
void loadingViewHandOver(QuestBattle& battle) {
    if (!GameData::sharedGameData()->loadingViewEnabled) return;
    host::send(host::command::kLoadingViewEnd, host::argument::kLoadingViewEnd);
    battle.pauseMenuOpen = false;
    battle.PauseMenuPush(nullptr);
}

}  // namespace

void QuestBattle::doStep(float dt) {
    // First, before any early return: an effect of the last frame, a paused
    // one included, may play again on this one.
    if (sound) sound->resetUseEffect();
    dt = std::min(dt, kMaxFrameTime);
    checkPauseAction();
    if (frameScratch) frameScratch->removeAllObjects();
    reloadRequestedCharaPictures();
    loadingViewHandOver(*this);
    if (pauseMenuOpen) return;

    if (phase.debugStepActive) {
        if (phase.debugStepTime <= 0) {
            phase.debugStepActive = false;
            gamePause();
            return;
        }
        phase.debugStepTime -= dt;
    } else if (phase.pauseFlag) {
        setSchedullTimer(dt);
        return;
    }
    if (phase.battlePhase == phase::kBattleEnded) return;

    setSchedullTimer(dt);

    if (turn.speedChangeActive) {
        dt *= turn.speedChangeFactor;
        if (turn.speedChangeRemaining > kEndlessSpeedChange) {
            turn.speedChangeRemaining -= dt;
            if (turn.speedChangeRemaining <= 0) turn.speedChangeActive = false;
        }
    }
    tapCombat.doFramePass(dt);
}
