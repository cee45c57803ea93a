// The pieces the battle's dialogs share: the gains body, a one-button menu,
// and the way a dialog window is shown.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {
class Menu;
}

class QuestBattle;
class SpritesNode;
class WindowSprite;

namespace dialog {

// The body of the pause menu and of the retire and give-up confirmations:
// the coins and experience gained, and a caption for the avatar row when
// avatars were dropped.
std::string gainsText(const QuestBattle& battle);
// A menu at the origin holding one button: `item`, or one of a normal and a pressed picture.
engine::Menu* buttonMenu(engine::MenuItem* item);
engine::Menu* buttonMenu(const std::string& normal, const std::string& pressed, engine::MenuItem::Callback callback);
// A dialog window built from its parts, added to the battle at the centre of
// the screen and opening.
WindowSprite* showDialog(QuestBattle& battle, const std::optional<std::string>& title, const std::string& body,
                         engine::Menu* first, engine::Menu* second, SpritesNode* content, bool showSkillMax);

}  // namespace dialog
