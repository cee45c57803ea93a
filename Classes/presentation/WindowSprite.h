// The dialog window: a frame with an optional title, a body text, up to two
// button menus, an optional row of pictures and an optional blinking
// "skill max" picture. It opens by scaling up from nothing and closes by
// scaling back; its owner places it and removes it.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class ActionInterval;
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class SpritesNode;

class WindowSprite : public engine::Node {
public:
    static WindowSprite* create();

    // Builds the window's children; a window built again drops what the
    // previous build made. Title, menus and content node may be absent.
    void getWindowSprite(const std::optional<std::string>& title, const std::string& body, engine::Menu* first,
                         engine::Menu* second, SpritesNode* content, bool showSkillMax);
    // Lays the window out around the current body text and scales it up;
    // `eased` decelerates the scaling.
    void openAction(bool eased);
    // Disables the buttons and scales the window down; it stays in its parent.
    void closeAction();

    void btnAllEnabled(bool enabled);
    static void btnOn(engine::MenuItem* item);
    static void btnOff(engine::MenuItem* item);
    // Not started: enable, wait half the period, disable, wait half the period.
    static engine::ActionInterval* btnOnOffAction(engine::MenuItem* item, float period);

    // The currency icon above the body text, moved by `offset`.
    void addGmemoryIcon(engine::Vec2 offset);
    // The currency icon at the title's top left, moved by `offset`; only with a title.
    void addGmemoryIcon_Title(engine::Vec2 offset);

    engine::Label* titleLabel = nullptr;
    engine::Label* bodyLabel = nullptr;
    engine::Sprite* frameSprite = nullptr;
    engine::Sprite* titleLine = nullptr;
    engine::Menu* firstMenu = nullptr;
    engine::Menu* secondMenu = nullptr;
    SpritesNode* contentNode = nullptr;
    // Kept for the dialog code that closes the window; the window never reads it.
    bool closingMark = false;
    engine::RefPtr<engine::Array> attachedIcons;
    bool opened = false;
    engine::Sprite* skillMaxSprite = nullptr;

private:
    void detachIcons();
    void clearPreviousBuild();
    void scaleWindowTo(engine::ActionInterval* scaling);
    void startSkillMaxBlink(float bodyY);
};
