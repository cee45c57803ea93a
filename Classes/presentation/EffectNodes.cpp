/*
 * Makes the sprites, labels and closing actions that the battle effects share. Additive pictures
 * are built as plain ones first, so both kinds get their texture from the same cache. Nothing here
 * gives a node a parent; the effect that asked for it does that.
 */
#include "presentation/EffectNodes.h"

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "presentation/BattlePictureCache.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/RemoveNodeAction.h"
#include "tapcombat/BallSprite.h"

namespace effect_nodes {

engine::Sprite* picture(const char* name, engine::Vec2 point) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(BattlePictureCache::picture(name));
    sprite->setPosition(point);
    return sprite;
}

engine::Sprite* additivePicture(const char* name, engine::Vec2 point) {
    engine::Sprite* sprite = picture(name, point);
    sprite->setBlendFunc(engine::BlendFunc::additive());
    return sprite;
}

engine::FiniteTimeAction* removal(engine::Node* node) { return RemoveNodeAction::create(node, true); }

int randomBelow(int count) {
    if (count < 1) return 0;
    // The check above keeps this from dividing by zero. A draw of 725 with a count of 360 gives 5.
    return static_cast<int>(engine::Random::shared().next() % static_cast<uint32_t>(count));
}

OutlinedLabel* elementLabel(const std::string& text, float size, int element) {
    OutlinedLabel* label = OutlinedLabel::create(text, size);
    label->setColor(BallSprite::getElementColor(element));
    label->edge()->setColor(BallSprite::getElementColor_Edge(element));
    return label;
}

}  // namespace effect_nodes
