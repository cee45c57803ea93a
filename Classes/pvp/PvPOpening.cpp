// The opening banner: "battle" slides in from the left and "start" from the
// right, they meet one above the other and fade away.
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/RemoveNodeAction.h"
#include "pvp/PvPBattle.h"

namespace {

constexpr float kBannerScale = 1.5f;
constexpr int kBannerZ = 500;
constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideEaseRate = 5;
constexpr float kHoldSeconds = 1;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.05f;
constexpr float kScreenWidth = 640;

// The word starts clear at `startX`, already at the height of `point`, so it moves only sideways.
// The anchor decides which edge of the picture rests on the point.
void slideIn(engine::Node* layer, const char* picture, float startX, engine::Vec2 anchor, engine::Vec2 point) {
    auto* word = engine::Sprite::create(picture);
    word->setAnchorPoint(anchor);
    word->setPosition(startX, point.y);
    word->setOpacity(0);
    word->setScale(kBannerScale);
    layer->addChild(word, kBannerZ);
    // Slide, hold and fade take 0.2 + 1 + 0.5 = 1.7 seconds, so the word is gone before the
    // 2-second opening gives way to the fight.
    word->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, point), kSlideEaseRate),
        engine::DelayTime::create(kHoldSeconds), engine::FadeOut::create(kFadeOutSeconds),
        RemoveNodeAction::create(word, true)));
    // Runs beside the sequence, not in it: the word is opaque after 0.05 of the 0.2 seconds of
    // sliding.
    word->runAction(engine::FadeIn::create(kFadeInSeconds));
}

}  // namespace

void PvPBattle::setBattleStartSprite(engine::Node* layer, engine::Vec2 point) {
    if (!layer) return;
    // Both words end at the same point: "battle" stands on it by its bottom edge and "start" hangs
    // from it by its top edge, so they do not overlap.
    slideIn(layer, "battle.png", 0, {0.5f, 0}, point);
    slideIn(layer, "start.png", kScreenWidth, {0.5f, 1}, point);
}
