#include "desktop/ScreenReader.h"

#include <cmath>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tapcombat/BallSprite.h"

namespace desktop {

namespace {

// The prompt the quest battle shows when the battle is over; a tap hands the
// result over.
const std::string kEndPromptText = "TOUCH\u3000SCREEN";

// Ball roles as the quest battle marks them.
constexpr int kSmallBallType = 3;
constexpr int kMiniBossType = 4;
constexpr int kBonusItemType = 5;

// Whether a node that is visible with its ancestors also shows on its own.
bool showsItself(const engine::Node& node) {
    auto isFlat = [](float scale) { return scale == 0 || std::isnan(scale); };
    return node.getOpacity() > 0 && !isFlat(node.getScaleX()) && !isFlat(node.getScaleY());
}

engine::Vec2 worldPosition(const engine::Node& node) { return node.convertToWorldSpace(node.getAnchorPointInPoints()); }

std::optional<TargetKind> targetKind(const BallSprite& ball) {
    // The party's own balls, spent balls and enemy skill projectiles cannot be broken by a tap.
    if (ball.playerBall || ball.hit || ball.skillBall) return std::nullopt;
    switch (ball.enemyType) {
    case kSmallBallType: return TargetKind::Ball;
    case kMiniBossType: return TargetKind::MiniBoss;
    case kBonusItemType: return TargetKind::BonusItem;
    default: return std::nullopt;
    }
}

class Reader {
public:
    explicit Reader(engine::Size design) : _field(0, kFieldBottom, design.width, design.height - kFieldBottom),
                                           _screen(0, 0, design.width, design.height) {}

    // Walks the tree in drawing order; a hidden node hides its whole subtree.
    void read(const engine::Node& node) {
        if (!node.isVisible()) return;
        if (showsItself(node)) look(node);
        for (const engine::Node* child : node.getChildren()) read(*child);
    }

    ScreenView view;

private:
    void look(const engine::Node& node) {
        if (auto* ball = dynamic_cast<const BallSprite*>(&node)) {
            std::optional<TargetKind> kind = targetKind(*ball);
            engine::Vec2 point = worldPosition(*ball);
            if (kind && _field.containsPoint(point)) view.targets.push_back({*kind, ball->ballElement, point});
        } else if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
            engine::Vec2 point = worldPosition(*label);
            if (!view.endPrompt && label->getString() == kEndPromptText && _screen.containsPoint(point))
                view.endPrompt = point;
        }
    }

    engine::Rect _field;
    engine::Rect _screen;
};

}  // namespace

ScreenView readScreen() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    Reader reader(engine::GLView::sharedOpenGLView()->getDesignResolutionSize());
    reader.read(*scene);
    return reader.view;
}

engine::Vec2 designToSurface(engine::Vec2 design) {
    const engine::GLView& view = *engine::GLView::sharedOpenGLView();
    engine::Rect viewport = view.getViewPortRect();
    float yUp = viewport.origin.y + design.y * view.getScale();
    return engine::Vec2(viewport.origin.x + design.x * view.getScale(), view.getFrameSize().height - yUp);
}

}  // namespace desktop
