#include "desktop/ScreenReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tapcombat/BallSprite.h"

namespace desktop {

namespace {

// The prompt the quest battle shows when the battle is over; a tap hands the
// result over.
const std::string kEndPromptText = "TOUCH\u3000SCREEN";
// The caption of the chain display and the pictures of its gauge and the gauge's back.
const std::string kChainCaptionText = " CHARGE";
const std::string kChainGaugePicture = "chainG_g.png";
const std::string kChainGaugeBackPicture = "chainG_back.png";

// Ball roles as the quest battle marks them.
constexpr int kSmallBallType = 3;
constexpr int kMiniBossType = 4;
constexpr int kBonusItemType = 5;
constexpr int kFirstElement = 1;
constexpr int kLastElement = 5;

// Whether a node that is visible with its ancestors also shows on its own.
bool showsItself(const engine::Node& node) {
    auto isFlat = [](float scale) { return scale == 0 || std::isnan(scale); };
    return node.getOpacity() > 0 && !isFlat(node.getScaleX()) && !isFlat(node.getScaleY());
}

std::optional<TargetKind> targetKind(const BallSprite& ball) {
    // Spent balls and enemy skill projectiles cannot be broken by a tap.
    if (ball.hit || ball.skillBall) return std::nullopt;
    switch (ball.enemyType) {
    case kSmallBallType: return TargetKind::Ball;
    case kMiniBossType: return TargetKind::MiniBoss;
    case kBonusItemType: return TargetKind::BonusItem;
    default: return std::nullopt;
    }
}

// The element whose ball colour this is, 0 for none.
int elementOfColour(engine::Color3B colour) {
    for (int element = kFirstElement; element <= kLastElement; ++element)
        if (BallSprite::getElementColor(element) == colour) return element;
    return 0;
}

// The number a label shows ("12 "), if it shows one.
std::optional<int> shownNumber(const engine::Label& label) {
    const std::string& text = label.getString();
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return number;
}

// The first shown sprite wearing `picture` in the shown part of the subtree.
const engine::Sprite* findShownSprite(const engine::Node& node, const engine::Texture2D* picture) {
    if (!node.isVisible() || !showsItself(node)) return nullptr;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture() == picture)
        return sprite;
    for (const engine::Node* child : node.getChildren())
        if (const engine::Sprite* found = findShownSprite(*child, picture)) return found;
    return nullptr;
}

// The count beside the caption and the gauge below it, as far as they show.
ChainDisplay readChainDisplay(const engine::Label& caption) {
    ChainDisplay display;
    for (const engine::Node* child : caption.getChildren()) {
        auto* label = dynamic_cast<const engine::Label*>(child);
        if (!label || !label->isVisible() || !showsItself(*label)) continue;
        if (std::optional<int> number = shownNumber(*label)) {
            display.chains = *number;
            break;
        }
    }
    // The gauge and its back wear the element's colour; the gauge's length
    // is the time left, and it vanishes when none is.
    const engine::TextureCache& pictures = engine::TextureCache::shared();
    const engine::Texture2D* back = pictures.textureForKey(kChainGaugeBackPicture);
    if (const engine::Sprite* sprite = back ? findShownSprite(caption, back) : nullptr)
        display.element = elementOfColour(sprite->getColor());
    const engine::Texture2D* gauge = pictures.textureForKey(kChainGaugePicture);
    if (const engine::Sprite* bar = gauge ? findShownSprite(caption, gauge) : nullptr)
        display.timeShare = std::fmin(1.0f, std::fmax(0.0f, bar->getScaleX()));
    return display;
}

}  // namespace

const ScreenView& ScreenReader::read() {
    _view.targets.clear();
    _view.spentBalls.clear();
    _view.partyAttacking = false;
    _view.chain.reset();
    _view.endPrompt.reset();
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return _view;
    engine::Size design = engine::GLView::sharedOpenGLView()->getDesignResolutionSize();
    _field = engine::Rect(0, kFieldBottom, design.width, design.height - kFieldBottom);
    _screen = engine::Rect(0, 0, design.width, design.height);
    _lastParent = nullptr;
    readNode(*scene);
    return _view;
}

// Walks the tree in drawing order; a hidden node hides its whole subtree.
void ScreenReader::readNode(const engine::Node& node) {
    if (!node.isVisible()) return;
    switch (kindOf(node)) {
    case NodeKind::Ball:
        if (showsItself(node)) lookAtBall(static_cast<const BallSprite&>(node));
        break;
    case NodeKind::Label:
        if (showsItself(node)) lookAtLabel(static_cast<const engine::Label&>(node));
        break;
    case NodeKind::Other: break;
    }
    for (const engine::Node* child : node.getChildren()) readNode(*child);
}

ScreenReader::NodeKind ScreenReader::kindOf(const engine::Node& node) {
    const std::type_info* type = &typeid(node);
    // type_info objects are a few words apart: their addresses spread over the slots.
    auto& [known, kind] = _kinds[(reinterpret_cast<uintptr_t>(type) >> 3) % _kinds.size()];
    if (known != type) {
        known = type;
        kind = dynamic_cast<const BallSprite*>(&node)       ? NodeKind::Ball
               : dynamic_cast<const engine::Label*>(&node) ? NodeKind::Label
                                                           : NodeKind::Other;
    }
    return kind;
}

engine::Vec2 ScreenReader::worldPosition(const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    if (parent != _lastParent) {
        _lastParent = parent;
        _lastParentToWorld = parent ? parent->nodeToWorldTransform() : engine::AffineTransform::identity();
    }
    // A node's anchor point stands at its position in its parent.
    return _lastParentToWorld.apply(node.getPosition());
}

void ScreenReader::lookAtBall(const BallSprite& ball) {
    engine::Vec2 point = worldPosition(ball);
    if (ball.playerBall) {
        if (!ball.balkanShot && _screen.containsPoint(point)) _view.partyAttacking = true;
        return;
    }
    if (!_field.containsPoint(point)) return;
    if (ball.hit && ball.enemyType == kSmallBallType) _view.spentBalls.push_back(point);
    else if (std::optional<TargetKind> kind = targetKind(ball)) _view.targets.push_back({*kind, ball.ballElement, point});
}

void ScreenReader::lookAtLabel(const engine::Label& label) {
    const std::string& text = label.getString();
    const bool prompt = !_view.endPrompt && text == kEndPromptText;
    const bool chainCaption = !_view.chain && text == kChainCaptionText;
    if (!prompt && !chainCaption) return;
    engine::Vec2 point = worldPosition(label);
    if (!_screen.containsPoint(point)) return;
    if (prompt) _view.endPrompt = point;
    else _view.chain = readChainDisplay(label);
}

engine::Vec2 designToSurface(engine::Vec2 design) {
    const engine::GLView& view = *engine::GLView::sharedOpenGLView();
    engine::Rect viewport = view.getViewPortRect();
    float yUp = viewport.origin.y + design.y * view.getScale();
    return engine::Vec2(viewport.origin.x + design.x * view.getScale(), view.getFrameSize().height - yUp);
}

}  // namespace desktop
