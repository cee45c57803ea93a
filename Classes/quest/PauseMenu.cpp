// The pause menu and the retire confirmation.
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "presentation/Sound.h"
#include "presentation/WindowSprite.h"
#include "quest/DialogParts.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {
constexpr int kCancelEffect = 17;
}  // namespace

// Works as a toggle: the same call opens and closes the menu, and the reopen button simply runs it
// again. It acts only in the tap phase, with no attack running and the pause flag off; otherwise
// nothing changes.
void QuestBattle::PauseMenuPush(engine::Ref*) {
    if (phase.battlePhase != phase::kTapPhase || turn.attackActive || phase.pauseFlag) return;
    pauseMenuOpen = !pauseMenuOpen;
    if (hud.pauseDimmer) hud.pauseDimmer->setVisible(pauseMenuOpen);
    engine::Node* areaNodes[] = {hud.leftAreaFrame, hud.rightAreaFrame, hud.areaSwirls[0], hud.areaSwirls[1]};

    if (pauseMenuOpen) {
        engine::Menu* reopen =
            dialog::buttonMenu("reopen.png", "reopen_on.png", [this](engine::Ref* s) { PauseMenuPush(s); });
        // The tutorial cannot be retired from, so its window gets no retire button.
        engine::Menu* retire = i_game_Type == game_type::kTutorial
                                   ? nullptr
                                   : dialog::buttonMenu("retire.png", "retire_on.png",
                                                        [this](engine::Ref* s) { retireButton_remind(s); });
        // A window closed earlier may still be held here, so it is removed before the pointer is
        // overwritten.
        if (pauseWindow) pauseWindow->removeFromParent(true);
        pauseWindow = dialog::showDialog(*this, std::string("Pause"), dialog::gainsText(*this), reopen, retire,
                                         getDropAvatarSpritesNode(drops.get()), false);
        if (background) background->pause(true);
        for (engine::Node* node : areaNodes)
            if (node) node->pauseSchedulerAndActions();
    } else {
        if (pauseWindow) pauseWindow->closeAction();
        if (background) background->pause(false);
        for (engine::Node* node : areaNodes)
            if (node) node->resumeSchedulerAndActions();
    }
}

void QuestBattle::retireButton_remind(engine::Ref*) {
    if (sound) sound->Effect(kCancelEffect);
    engine::Menu* yes =
        dialog::buttonMenu("btn_yes.png", "btn_yes_on.png", [this](engine::Ref* s) { menuCloseCallback(s); });
    engine::Menu* no =
        dialog::buttonMenu("btn_no.png", "btn_no_on.png", [this](engine::Ref* s) { retireButton_remind_no(s); });
    // This pointer is cleared because nothing replaces it; pauseWindow below is assigned anew at
    // once.
    if (dialogWindow) {
        dialogWindow->removeFromParent(true);
        dialogWindow = nullptr;
    }
    if (pauseWindow) pauseWindow->removeFromParent(true);
    // The confirmation takes the pause menu's place in pauseWindow while pauseMenuOpen stays true,
    // so the battle remains halted during the question.
    pauseWindow = dialog::showDialog(*this, std::string("以下のものが獲得できませんが\n本当にリタイアしますか？"),
                                     dialog::gainsText(*this), yes, no, getDropAvatarSpritesNode(drops.get()), false);
}

void QuestBattle::retireButton_remind_no(engine::Ref* sender) {
    // PauseMenuPush flips the flag, so it must be false beforehand for the call to open the menu
    // again. Left true, the answer "no" would close the window and resume the battle.
    pauseMenuOpen = false;
    PauseMenuPush(sender);
}
