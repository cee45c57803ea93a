#include "desktop/DialogSight.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "combat/CharaSprite.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "presentation/WindowSprite.h"

namespace desktop {

namespace {

// The mark laid over the icon of a member whose skill is stopped.
constexpr const char* kSkillStopPicture = "skilldisable.png";

bool shownWithAncestors(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Vec2 worldCentre(const engine::Node& node) { return node.convertToWorldSpace(node.getAnchorPointInPoints()); }

// A button the player can see: a visible item with an area (an item whose
// picture is missing draws nothing and is no button to the player).
std::optional<WindowButton> buttonOf(const engine::Menu* menu) {
    if (!menu || !menu->isVisible()) return std::nullopt;
    for (const engine::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<const engine::MenuItem*>(child);
        if (!item || !item->isVisible()) continue;
        const engine::Size size = item->getContentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        return WindowButton{worldCentre(*item), menu->isEnabled() && item->isEnabled()};
    }
    return std::nullopt;
}

OpenWindow readWindow(const WindowSprite& window) {
    OpenWindow seen;
    if (window.titleLabel) seen.title = window.titleLabel->getString();
    if (window.bodyLabel) seen.body = window.bodyLabel->getString();
    seen.position = window.getPosition();
    for (const engine::Menu* menu : {window.firstMenu, window.secondMenu})
        if (std::optional<WindowButton> button = buttonOf(menu)) seen.buttons.push_back(*button);
    return seen;
}

bool iconShowsSkillStop(const engine::Sprite& icon) {
    const engine::Texture2D* stop = engine::TextureCache::shared().addImage(kSkillStopPicture);
    for (const engine::Node* child : icon.getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->isVisible() && stop && sprite->getTexture() == stop) return true;
    }
    return false;
}

bool skillReadyShows(const CharaSprite& member) {
    const engine::Sprite* icon = member.getIcon();
    return member.skillReadyMark && icon && shownWithAncestors(member.skillReadyMark) && !iconShowsSkillStop(*icon);
}

enum class LayerChild { Window, Member, Other };

// What a child of the layer is, by its exact type. The layer holds hundreds
// of children and is read every frame, so the answer is kept per type_info
// object seen (a direct-mapped table, refilled on a clash).
LayerChild kindOf(const engine::Node& node) {
    struct Slot {
        const std::type_info* type = nullptr;
        LayerChild kind = LayerChild::Other;
    };
    static std::array<Slot, 64> slots;
    const std::type_info& type = typeid(node);
    // type_info objects are a few words apart: their addresses spread over the slots.
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(&type) >> 3) % slots.size()];
    if (slot.type != &type) {
        slot.type = &type;
        slot.kind = type == typeid(WindowSprite)  ? LayerChild::Window
                    : type == typeid(CharaSprite) ? LayerChild::Member
                                                  : LayerChild::Other;
    }
    return slot.kind;
}

// The battle's dialogs and characters are children of its layer, itself a
// child of the scene: two levels are all the player needs to look at.
void readLayer(const engine::Node& layer, DialogView& view) {
    for (const engine::Node* child : layer.getChildren()) {
        if (!child->isVisible()) continue;
        const LayerChild kind = kindOf(*child);
        if (kind == LayerChild::Window) {
            const auto& window = static_cast<const WindowSprite&>(*child);
            if (window.getScaleX() == 0 || window.getScaleY() == 0) continue;
            OpenWindow seen = readWindow(window);
            // A window without buttons is a message: the player reads it and plays on.
            if (seen.buttons.empty()) continue;
            view.windowShowing = true;
            if (window.getScaleX() == 1 && window.getScaleY() == 1) view.window = std::move(seen);
        } else if (kind == LayerChild::Member) {
            const auto& member = static_cast<const CharaSprite&>(*child);
            if (skillReadyShows(member)) view.readySkills.push_back(worldCentre(member));
        }
    }
}

}  // namespace

DialogView readDialogs() {
    DialogView view;
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return view;
    for (const engine::Node* layer : scene->getChildren())
        if (layer->isVisible()) readLayer(*layer, view);
    return view;
}

}  // namespace desktop
