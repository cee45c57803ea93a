// Making a tap: the hit point with its marker, and for a finger tap the ring
// and the light that show where it landed; and deleting taps.
#include <cmath>

#include "combat/SaturatingCast.h"
#include "engine/actions/Actions.h"
#include "presentation/BattlePictureCache.h"
#include "presentation/RemoveNodeAction.h"
#include "quest/QuestBattle.h"
#include "tapcombat/TapCombat.h"
#include "tapcombat/TapSprite.h"

namespace {

constexpr float kStatusLineY = 235;
constexpr float kTapSizeRadius = -1;
constexpr int kTapZ = 206;
constexpr int kTapRingZ = 206;
constexpr int kTapLightZ = 305;

constexpr const char* kRingPicture = "whiteLineEffect.png";
constexpr float kRingStartScale = 0.5f;
constexpr float kRingEndScale = 3.0f;
constexpr float kRingFadeInSeconds = 0.05f;
constexpr float kRingFadeOutSeconds = 0.2f;

constexpr const char* kLightPicture = "taplight.jpg";
constexpr float kLightStartScale = 3.0f;
constexpr uint8_t kLightOpacity = 200;
constexpr float kLightSeconds = 0.3f;
constexpr float kLightTurnDegrees = 360;
constexpr float kLightShrinkEaseRate = 2;

engine::FiniteTimeAction* removeNode(engine::Node* node) { return RemoveNodeAction::create(node, true); }

}  // namespace

// The tap made here is only a hit point: it joins _taps, and the frame pass tests it against the
// balls later. A chain tap gets no ring or light.
void TapCombat::setTapEffect(engine::Vec2 point, int mode, float radius, bool) {
    // The limit drops by the bar's height: with a bar 35 high, points below 200 make no tap,
    // whether from a finger or a chain. Without a bar the limit is 235.
    if (point.y < kStatusLineY - statusBarHeight()) return;
    if (radius == kTapSizeRadius) radius = static_cast<float>(_battle.tuning.tapSize);
    // Taps are tested on the next frame and live no longer than that.
    const float life = 0;

    TapSprite* tap = TapSprite::getTapSprite(life);
    // The hit radius loses its fraction while the marker's scale keeps it: 60.7 is tested as 60.
    tap->tapRadius = truncateToInt(radius);
    tap->mode = mode;
    tap->setPosition(point);
    tap->setOpacity(0);
    const float width = tap->getContentSize().width;
    // Scales the marker to the tap's diameter: radius 60 on a picture 40 wide gives 2 * 60 / 40 =
    // 3. A picture without width keeps its scale, which avoids dividing by zero.
    if (width > 0) tap->setScale(2 * radius / width);
    _battle.addChild(tap, kTapZ);
    _taps->addObject(tap);

    if (mode != kFingerTap) return;
    setTapRing(point);
    setTapLight(point);
}

void TapCombat::setTapRing(engine::Vec2 point) {
    auto* ring = engine::Sprite::createWithTexture(BattlePictureCache::picture(kRingPicture));
    ring->setPosition(point);
    ring->setScale(kRingStartScale);
    ring->setOpacity(0);
    // The growth lasts as long as both fades together, 0.05 + 0.2 = 0.25 s, so the ring reaches
    // full size just as it vanishes and is then removed.
    const float seconds = kRingFadeInSeconds + kRingFadeOutSeconds;
    ring->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::Sequence::create(engine::FadeIn::create(kRingFadeInSeconds),
                                     engine::FadeOut::create(kRingFadeOutSeconds)),
            engine::ScaleTo::create(seconds, kRingEndScale)),
        removeNode(ring)));
    _battle.addChild(ring, kTapRingZ);
}

void TapCombat::setTapLight(engine::Vec2 point) {
    auto* light = engine::Sprite::createWithTexture(BattlePictureCache::picture(kLightPicture));
    light->setPosition(point);
    light->setScale(kLightStartScale);
    light->setOpacity(kLightOpacity);
    // A JPEG has no alpha channel; with additive blending its black parts add nothing and so stay
    // invisible.
    light->setBlendFunc(engine::BlendFunc::additive());
    // The turn carries the removal, and the shrink below runs beside it for the same 0.3 s. If the
    // shrink were made longer, the light would be removed before it closed.
    light->runAction(engine::Sequence::create(engine::RotateBy::create(kLightSeconds, kLightTurnDegrees),
                                              removeNode(light)));
    light->runAction(engine::EaseOut::create(engine::ScaleTo::create(kLightSeconds, 0), kLightShrinkEaseRate));
    _battle.addChild(light, kTapLightZ);
}

// Takes each tap off the layer, out of its collision cell and out of _taps. The frame pass skips
// taps without a parent, so one deleted in mid-walk is not tested. The list's references keep each
// tap alive through these steps.
void TapCombat::DeleteTapArray(const std::vector<engine::RefPtr<TapSprite>>& list) {
    for (const engine::RefPtr<TapSprite>& tap : list) {
        tap->removeFromParent();
        if (tap->colData.cellList) tap->colData.cellList->removeObject(tap.get());
        // Cleared so that deleting the same tap again does not touch the cell.
        tap->colData.cellList = nullptr;
        _taps->removeObject(tap.get());
    }
}

void TapCombat::DeleteTapArray_All() {
    // Copied first, because DeleteTapArray removes from _taps, which must not change while it is
    // being walked.
    std::vector<engine::RefPtr<TapSprite>> all;
    for (engine::Ref* tap : *_taps) all.emplace_back(static_cast<TapSprite*>(tap));
    DeleteTapArray(all);
}
