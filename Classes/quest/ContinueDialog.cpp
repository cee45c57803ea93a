// The way out of the game over step: the continue offer, the return from the
// host's shop page and the give-up path.
#include "engine/base/Ref.h"
#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"

namespace {
// The game over step waits here for a button of the continue dialog.
constexpr int kWaitingForButton = 3;
constexpr int kOfferContinueStep = 2;
constexpr int kDecideEffect = 16;
constexpr const char* kGameOverBanner = "GameOver...";
}  // namespace

void QuestBattle::offerContinue() {
    if (i_Consume_Gmemory < 0) {
        continueButton_gameover(nullptr);
        return;
    }
    // The continue dialog with its pay, buy and give-up buttons comes with
    // the pause and continue screens; until then the step waits here.
    phase.gameOverStep = kWaitingForButton;
}

void QuestBattle::continueButton_gameover(engine::Ref*) {
    if (sound) sound->Effect(kDecideEffect);
    if (dialogWindow) dialogWindow->closeAction();
    setGameOverStepSchedule(false);
    if (hud.bannerLabel) hud.bannerLabel->setString(kGameOverBanner);
    gameEnd();
    endMessage(0);
}

void QuestBattle::returnFromShop() {
    // The shop is reached only from the continue dialog; a return at any other
    // time must not start a game over.
    if (!phase.gameOverStepSchedule.on || phase.gameOverStep != kWaitingForButton) return;
    if (sound) sound->Effect(kDecideEffect);
    if (dialogWindow) {
        dialogWindow->closeAction();
        dialogWindow->closingMark = true;
    }
    phase.gameOverTimer = 0;
    phase.gameOverStep = kOfferContinueStep;
    setGameOverStepSchedule(true);
}
