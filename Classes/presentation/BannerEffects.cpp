// Banners: the game-over banner, kept and reused for the rest of the battle,
// and the two-part banners that slide in from both sides, to stay (quest
// cleared) or to slide on out across the far side (a rare enemy).
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/BattlePictureCache.h"
#include "presentation/EffectNodes.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kBannerZ = 500;

constexpr const char* kGameOverPicture = "img_gameover.png";
constexpr float kGameOverTilt = 10;
constexpr float kGameOverStartScale = 2.2f;
constexpr float kGameOverScale = 1.2f;
constexpr float kGameOverScaleSeconds = 0.5f;
constexpr float kGameOverElasticPeriod = 1;
constexpr float kGameOverFadeSeconds = 0.2f;
constexpr int kGameOverSound = 10;

// A two-part banner: the upper part enters from the left edge hanging above
// the line, the lower one from the right edge standing below it.
struct SlidingBanner {
    const char* upperPicture;
    const char* lowerPicture;
    bool passesThrough;  // slides on out across the far side and goes
};

constexpr SlidingBanner kQuestClearBanner{"operation.png", "complete.png", false};
constexpr SlidingBanner kRareEnemyBanner{"rare.png", "wanted.png", true};
constexpr float kUpperStartX = 0;
constexpr float kLowerStartX = 640;
constexpr engine::Vec2 kUpperAnchor{0.5f, 0};
constexpr engine::Vec2 kLowerAnchor{0.5f, 1};
constexpr float kSlideScale = 1.5f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideEaseRate = 5;
constexpr float kSlideFadeSeconds = 0.05f;
constexpr float kPassStaySeconds = 1.0f;

// Starts one part at its edge, invisible, and runs two actions side by side: the slide, and a
// fade-in with the same delay. The opacity of 0 hides the part while it waits.
void slideIn(engine::Node& layer, const char* picture, engine::Vec2 start, engine::Vec2 anchor, engine::Vec2 point,
             float delay, bool passesThrough) {
    engine::Sprite* part = effect_nodes::picture(picture, start);
    part->setAnchorPoint(anchor);
    part->setOpacity(0);
    part->setScale(kSlideScale);
    if (passesThrough) {
        // The same step is made twice, so the part ends as far beyond the point as it began before
        // it. With the point at x 320 the upper part goes 0, 320, 640 and the lower one 640, 320,
        // 0; at x 200 the upper one would stop at 400.
        const engine::Vec2 move = point - start;
        part->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::EaseOut::create(engine::MoveBy::create(kSlideSeconds, move), kSlideEaseRate),
            engine::DelayTime::create(kPassStaySeconds),
            engine::EaseIn::create(engine::MoveBy::create(kSlideSeconds, move), kSlideEaseRate),
            effect_nodes::removal(part)));
    } else {
        // No removal follows: the part stays a child of the layer, and another call adds a further
        // pair.
        part->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, point), kSlideEaseRate)));
    }
    part->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kSlideFadeSeconds)));
    layer.addChild(part, kBannerZ);
}

void showSlidingBanner(engine::Node& layer, const SlidingBanner& banner, engine::Vec2 point, float delay) {
    slideIn(layer, banner.upperPicture, {kUpperStartX, point.y}, kUpperAnchor, point, delay, banner.passesThrough);
    slideIn(layer, banner.lowerPicture, {kLowerStartX, point.y}, kLowerAnchor, point, delay, banner.passesThrough);
}

}  // namespace

void QuestBattle::setGameOverSprite(engine::Vec2 point) {
    // The sprite is made when there is none yet; later calls take it out of its parent so that it
    // can be added again below.
    if (!gameOverSprite)
        gameOverSprite = engine::Sprite::createWithTexture(BattlePictureCache::picture(kGameOverPicture));
    else
        gameOverSprite->removeFromParent(false);
    engine::Sprite* banner = gameOverSprite.get();
    // An earlier showing leaves the sprite opaque and at its final scale, so each call puts the
    // start values back before it animates.
    banner->setOpacity(0);
    banner->setRotation(kGameOverTilt);
    banner->setPosition(point);
    banner->setScale(kGameOverStartScale);
    addChild(banner, kBannerZ);
    // Ends what may be left of an earlier showing; an old scaling would otherwise work against the
    // new one.
    banner->stopAllActions();
    // The elastic ease swings past 1.2 and settles there within 0.5 s, while the fade is over
    // after 0.2 s.
    banner->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kGameOverScaleSeconds, kGameOverScale),
                                                     kGameOverElasticPeriod));
    banner->runAction(engine::FadeIn::create(kGameOverFadeSeconds));
    if (sound) sound->Effect(kGameOverSound);
}

void QuestBattle::setQuestClearSprite(engine::Vec2 point, float delay) {
    showSlidingBanner(*this, kQuestClearBanner, point, delay);
}

// Each part is gone 0.2 + 1 + 0.2 = 1.4 s after the delay.
void QuestBattle::setRareEnemySprite(engine::Vec2 point, float delay) {
    showSlidingBanner(*this, kRareEnemyBanner, point, delay);
}
