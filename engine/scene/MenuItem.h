// Touchable items of a Menu: the base item and items drawn with pictures.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// An item is hit inside its content box (0, 0, width, height) in its own
// space; anchor (0.5, 0.5), so its position is its centre. It is selected
// while a finger presses it and activated when the finger lifts inside it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    MenuItem();
    void setCallback(Callback callback) { _callback = std::move(callback); }

    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    // Runs the callback with this item as the sender; a disabled item does nothing.
    virtual void activate();
    // The touchable area in the item's own space.
    Rect rect() const { return Rect(0, 0, _contentSize.width, _contentSize.height); }

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

// An item shown by one of up to three picture nodes (its children at the
// origin, anchor (0, 0)): the selected picture while pressed, the disabled
// picture while disabled, otherwise the normal one; a missing selected or
// disabled picture shows the normal one instead. The content size is the
// normal picture's. Opacity and colour are passed on to the pictures.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    void initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage.get(); }
    Node* getSelectedImage() const { return _selectedImage.get(); }
    Node* getDisabledImage() const { return _disabledImage.get(); }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> _normalImage;
    RefPtr<Node> _selectedImage;
    RefPtr<Node> _disabledImage;
};

// A picture item from picture files (through the texture cache); an empty
// name means no picture for that state.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    void initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                       Callback callback);
};

}  // namespace engine
