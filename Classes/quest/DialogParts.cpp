/*
 * Turns the battle's state into dialog text and puts dialog windows on the battle. A caller makes
 * the body and the menus first, then hands them to showDialog, which fills and places the window
 * before adding it to the battle and starting its opening.
 */
#include "quest/DialogParts.h"

#include "engine/base/FormattedText.h"
#include "engine/scene/Menu.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"

namespace dialog {

namespace {
constexpr int kDialogZ = 500;
constexpr engine::Vec2 kDialogPosition{320, 480};
}  // namespace

std::string gainsText(const QuestBattle& battle) {
    const bool avatars = !QuestBattle::getDropAvatarArray(battle.drops.get())->empty();
    // The avatar line has no number of its own, so both formats take the same two totals. Each is
    // padded to eight places: 1200 gets four leading spaces.
    return engine::formattedText(avatars ? "獲得コイン %8d\n獲得EXP %8d\n獲得アバター" : "獲得コイン %8d\n獲得EXP %8d",
                                 battle.results.coinTotal, battle.results.expTotal);
}

engine::Menu* buttonMenu(engine::MenuItem* item) {
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2(0, 0));
    return menu;
}

engine::Menu* buttonMenu(const std::string& normal, const std::string& pressed, engine::MenuItem::Callback callback) {
    return buttonMenu(engine::MenuItemImage::create(normal, pressed, std::move(callback)));
}

WindowSprite* showDialog(QuestBattle& battle, const std::optional<std::string>& title, const std::string& body,
                         engine::Menu* first, engine::Menu* second, SpritesNode* content, bool showSkillMax) {
    WindowSprite* window = WindowSprite::create();
    window->getWindowSprite(title, body, first, second, content, showSkillMax);
    window->setPosition(kDialogPosition);
    battle.addChild(window, kDialogZ);
    window->openAction(true);
    return window;
}

}  // namespace dialog
