// The pause menu and the retire confirmation.
#include <cstdio>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "presentation/BackGround.h"
#include "presentation/Sound.h"
#include "presentation/WindowSprite.h"
#include "host/HostGlobals.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kDialogZ = 500;
constexpr engine::Vec2 kDialogPosition{320, 480};
constexpr int kCancelEffect = 17;

// The body of the pause menu and of the retire confirmation: what the
// player has gained so far.
std::string gainsText(const BattleResults& results) {
    char text[160];
    std::snprintf(text, sizeof text,
                  results.avatarCount > 0 ? "獲得コイン %8d\n獲得EXP %8d\n獲得アバター" : "獲得コイン %8d\n獲得EXP %8d",
                  results.coinTotal, results.expTotal);
    return text;
}

engine::Menu* buttonMenu(const std::string& normal, const std::string& pressed, engine::MenuItem::Callback callback) {
    engine::Menu* menu = engine::Menu::create({engine::MenuItemImage::create(normal, pressed, std::move(callback))});
    menu->setPosition(engine::Vec2(0, 0));
    return menu;
}

}  // namespace

void QuestBattle::PauseMenuPush(engine::Ref*) {
    if (phase.battlePhase != phase::kTapPhase || turn.attackActive || phase.pauseFlag) return;
    pauseMenuOpen = !pauseMenuOpen;
    if (hud.pauseDimmer) hud.pauseDimmer->setVisible(pauseMenuOpen);
    engine::Node* areaNodes[] = {hud.leftAreaFrame, hud.rightAreaFrame, hud.areaSwirls[0], hud.areaSwirls[1]};

    if (pauseMenuOpen) {
        engine::Menu* reopen = buttonMenu("reopen.png", "reopen_on.png", [this](engine::Ref* s) { PauseMenuPush(s); });
        engine::Menu* retire = i_game_Type == game_type::kTutorial
                                   ? nullptr
                                   : buttonMenu("retire.png", "retire_on.png",
                                                [this](engine::Ref* s) { retireButton_remind(s); });
        if (pauseWindow) pauseWindow->removeFromParent(true);
        pauseWindow = WindowSprite::create();
        pauseWindow->getWindowSprite(std::string("Pause"), gainsText(results), reopen, retire, nullptr, false);
        pauseWindow->setPosition(kDialogPosition);
        addChild(pauseWindow, kDialogZ);
        pauseWindow->openAction(true);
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
        buttonMenu("btn_yes.png", "btn_yes_on.png", [this](engine::Ref* s) { menuCloseCallback(s); });
    engine::Menu* no = buttonMenu("btn_no.png", "btn_no_on.png", [this](engine::Ref* s) { retireButton_remind_no(s); });
    if (dialogWindow) {
        dialogWindow->removeFromParent(true);
        dialogWindow = nullptr;
    }
    if (pauseWindow) pauseWindow->removeFromParent(true);
    pauseWindow = WindowSprite::create();
    pauseWindow->getWindowSprite(std::string("以下のものが獲得できませんが\n本当にリタイアしますか？"), gainsText(results),
                                 yes, no, nullptr, false);
    pauseWindow->setPosition(kDialogPosition);
    addChild(pauseWindow, kDialogZ);
    pauseWindow->openAction(true);
}

void QuestBattle::retireButton_remind_no(engine::Ref* sender) {
    pauseMenuOpen = false;
    PauseMenuPush(sender);
}
