/*
 * Turns what the running scene shows into at most one touch per frame. touchesBeforeFrame is a
 * small state machine over _pressed and _framesToWait: it counts down a wait, then releases a held
 * touch, and asks nextTapPoint for a new place only when neither is pending. Call it once per
 * frame, since each call counts as one.
 */
#include "desktop/AutoPlayer.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace desktop {

namespace {

// The text of the prompt the quest battle shows when the battle is over and
// a tap hands the result over.
const std::string kEndPromptText = "TOUCH\u3000SCREEN";

// A node counts as shown only if all its ancestors are visible too, so a prompt under a hidden
// parent is not tapped.
bool isShown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool showsLabel(const engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text && isShown(label))
        return true;
    for (const engine::Node* child : node->getChildren())
        if (showsLabel(child, text)) return true;
    return false;
}

}  // namespace

std::optional<engine::Vec2> AutoPlayer::nextTapPoint() const {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return std::nullopt;
    if (showsLabel(scene, kEndPromptText)) return engine::Vec2(_surface.width * 0.5f, _surface.height * 0.5f);
    return std::nullopt;
}

std::vector<Touch> AutoPlayer::touchesBeforeFrame() {
    if (_framesToWait > 0) {
        --_framesToWait;
        return {};
    }
    if (_pressed) {
        Touch release{Touch::Phase::Ended, 0, _pressed->x, _pressed->y};
        _pressed.reset();
        _framesToWait = kPauseFrames;
        return {release};
    }
    std::optional<engine::Vec2> point = nextTapPoint();
    if (!point) return {};
    _pressed = point;
    // The pressing frame is the first of the hold: with kHoldFrames at 3, the next two calls
    // return nothing and the third releases.
    _framesToWait = kHoldFrames - 1;
    return {Touch{Touch::Phase::Began, 0, point->x, point->y}};
}

}  // namespace desktop
