/*
 * Follows one finger over the menu's items and activates the item it lifts on. onTouchBegan()
 * starts tracking, onTouchMoved() shifts the selection, and ending, cancelling or leaving the
 * scene all finish through endTracking(). _tracking and _selectedItem are separate because the
 * finger may slide off the items while its touch still belongs to the menu.
 */
#include "engine/scene/Menu.h"

#include <cmath>

#include "engine/core/Director.h"

namespace engine {

Menu* Menu::create() { return createWithInit<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(TouchDispatcher::kMenuPriority);
    setTouchEnabled(true);
    return true;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Vec2 location) const {
    if (!_enabled || !isRunning() || !isShownOnScreen()) return nullptr;
    // Topmost first: children are kept in draw order.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        AffineTransform toWorld = item->nodeToWorldTransform();
        float determinant = toWorld.determinant();
        // A collapsed item covers no area; its inverse would map every point onto its origin.
        if (determinant == 0 || !std::isfinite(determinant)) continue;
        // The inverse takes the touch into the item's own space: an unscaled, unrotated 100x40
        // item centred at (320, 480) in the world starts at (270, 460), so a touch at (300, 470)
        // becomes (30, 10) and hits.
        if (item->rect().containsPoint(toWorld.invert().apply(location))) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (_tracking) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    _tracking = true;
    _selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!_tracking) return;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!_tracking) return;
    // The item's callback may remove this menu.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = _selectedItem;
    // Tested again at the lift, as the item may have been hidden or disabled since the last move.
    bool liftedOnItem = item && itemForTouch(touch->getLocation()) == item.get();
    // Tracking ends before the callback runs, so the callback finds the item unselected and the
    // menu ready for a new touch. The local item still holds the node after _selectedItem is
    // reset.
    endTracking();
    if (liftedOnItem) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    endTracking();
}

void Menu::endTracking() {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset();
    _tracking = false;
}

void Menu::onExit() {
    endTracking();
    Layer::onExit();
}

}  // namespace engine
