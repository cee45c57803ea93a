// A layer of menu items that claims the touches hitting its items before any other layer.
#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// While running, a menu is a targeted, swallowing touch handler at
// TouchDispatcher::kMenuPriority. A touch that begins on one of its items
// (visible, enabled, and the topmost such item in draw order) is claimed:
// no layer sees it, the item is selected while the finger stays on it, and
// it is activated when the finger lifts on it. A touch that hits no item
// passes on. Of overlapping menus, the one drawn on top is asked first
// (TouchDispatcher). Nothing is hit while the menu is disabled, when the menu or
// any ancestor is invisible, or when a zero (or NaN) scale on the way to
// the screen leaves an item with no area. One touch is tracked at a time.
//
// Items sit at the positions the caller gives, relative to the menu's
// origin. A new menu is placed at the centre of the screen, (320, 480), as
// in the classic engines; menus laid out in screen coordinates are moved to
// (0, 0) by their owner.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The item a touch at this design point would hit, or null.
    MenuItem* itemForTouch(Vec2 location) const;

    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    bool isShownOnScreen() const;
    void endTracking();

    RefPtr<MenuItem> _selectedItem;
    bool _enabled = true;
    bool _tracking = false;
};

}  // namespace engine
