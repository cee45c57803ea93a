/*
 * Holds the pressed and enabled state of menu items and shows it by switching between picture
 * children. A menu drives an item through selected(), unselected() and activate(); MenuItemSprite
 * answers state changes with updateImagesVisibility(), which leaves at most one of its pictures
 * visible. MenuItemImage only builds sprites from file names and leaves the rest to
 * MenuItemSprite.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem::MenuItem() { _anchorPoint = Vec2(0.5f, 0.5f); }

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove the item or replace the callback.
    RefPtr<MenuItem> keep(this);
    // Running a copy keeps the function object alive if the callback calls setCallback() on this
    // item.
    Callback callback = _callback;
    callback(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    item->initWithImages(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

void MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    // Setting the same node again must stop here, or it would lose its actions and timers by being
    // removed with cleanup and added back.
    if (slot.get() == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        // addChild() ignores a node that already has a parent, so image has to come in unattached.
        addChild(image);
    }
    // Hides the new picture at once if it belongs to a state other than the current one.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image);
    // The size is copied at this moment and becomes the touch area; with no normal picture it is
    // reset to an empty Size.
    setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabledImage, image); }

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    // Reaches only the pictures set at this moment; one set later keeps its own opacity.
    for (Node* image : {_normalImage.get(), _selectedImage.get(), _disabledImage.get()})
        if (image) image->setOpacity(opacity);
}

void MenuItemSprite::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Node* image : {_normalImage.get(), _selectedImage.get(), _disabledImage.get()})
        if (image) image->setColor(color);
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled wins over pressed, and without a disabled picture a disabled item shows the normal
    // one even while selected. With no normal picture shown may stay null, which hides the others.
    Node* shown = _normalImage.get();
    if (!isEnabled() && _disabledImage)
        shown = _disabledImage.get();
    else if (isEnabled() && isSelected() && _selectedImage)
        shown = _selectedImage.get();
    for (Node* image : {_normalImage.get(), _selectedImage.get(), _disabledImage.get()})
        if (image) image->setVisible(image == shown);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    item->initWithFiles(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

void MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Callback callback) {
    auto picture = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    initWithImages(picture(normal), picture(selected), picture(disabled), std::move(callback));
}

}  // namespace engine
