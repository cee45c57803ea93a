/*
 * Builds the tap's marker sprite and works out its hit radius from the size of the picture.
 */
#include "tapcombat/TapSprite.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "presentation/BattlePictureCache.h"

namespace {
constexpr const char* kTapPicture = "player_color.png";
constexpr float kFadeInShareOfLife = 0.5f;
}  // namespace

TapSprite* TapSprite::getTapSprite(float life) {
    auto* tap = new TapSprite();
    tap->initWithTexture(BattlePictureCache::picture(kTapPicture));
    tap->autorelease();
    tap->setAnchorPoint({0.5f, 0.5f});
    tap->life = life;
    tap->firstElement = 0;
    tap->runAction(engine::FadeIn::create(life * kFadeInShareOfLife));
    return tap;
}

float TapSprite::radius() const {
    engine::Size size = getContentSize();
    // A 40 by 30 picture at scale 2 gives 30 * 0.5 * 2 = 30 points.
    return std::min(size.width, size.height) * 0.5f * getScale();
}
