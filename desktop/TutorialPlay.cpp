/*
 * Each look searches the scene for the finger's sprite, and the tip found there drives a small
 * state kept between calls. A first tip, or one that has moved far enough, restarts the reaction
 * clock and picks the nearest track; a steady tip lets that clock run. A tap comes out once both
 * the reaction time and the retry interval have passed.
 */
#include "desktop/TutorialPlay.h"

#include <cmath>

#include "desktop/TapChoice.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace desktop {

namespace {

constexpr const char* kFingerPicture = "yubi.png";
constexpr engine::Rect kScreen{0, 0, 640, 960};
// The finger bobs by 10 points where it points; moved further, it points
// somewhere new.
constexpr float kSamePlace = 30;

// A zero or NaN scale on either axis counts as hidden. Ancestors are not looked at, so the search
// tests layer and sprite separately.
bool shows(const engine::Node& node) {
    auto flat = [](float scale) { return scale == 0 || std::isnan(scale); };
    return node.isVisible() && node.getOpacity() > 0 && !flat(node.getScaleX()) && !flat(node.getScaleY());
}

}  // namespace

// The finger is a child of the battle layer, itself a child of the scene.
std::optional<engine::Vec2> readPointingFinger() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Texture2D* picture = engine::TextureCache::shared().textureForKey(kFingerPicture);
    if (!scene || !picture) return std::nullopt;
    for (const engine::Node* layer : scene->getChildren()) {
        if (!shows(*layer)) continue;
        for (const engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (!sprite || sprite->getTexture() != picture || !shows(*sprite)) continue;
            const engine::Size size = sprite->getContentSize();
            // The tip is the middle of the picture's top edge: a 40 by 60 sprite gives (20, 60)
            // before the conversion.
            const engine::Vec2 tip = sprite->convertToWorldSpace({size.width / 2, size.height});
            if (kScreen.containsPoint(tip)) return tip;
        }
    }
    return std::nullopt;
}

std::optional<engine::Vec2> TutorialPlay::tapBeforeFrame(double elapsed, const SightTracker& sight,
                                                         const PlayerSkill& skill, PlayerRandom& random,
                                                         const std::function<double()>& reaction) {
    // This clock also runs while no finger shows, so a finger that appears later is not held up by
    // an old tap.
    _sincePress += elapsed;
    const std::optional<engine::Vec2> tip = readPointingFinger();
    if (!tip) {
        _tip.reset();
        _pointedTrack.reset();
        return std::nullopt;
    }
    // _tip keeps the place first noticed, so bobbing is measured from there and a slow drift
    // counts as a move once it passes 30 points.
    if (!_tip || tip->distance(*_tip) > kSamePlace) noticeNewPlace(*tip, sight, reaction);
    else _seenSeconds += elapsed;
    if (_seenSeconds < _reaction || _sincePress < kRetrySeconds) return std::nullopt;

    if (!_pointedTrack) {
        _sincePress = 0;
        return *tip;
    }
    // What it pointed at has gone: the player waits for the finger to move on.
    const Track* pointed = sight.find(*_pointedTrack);
    // _pointedTrack stays set, which keeps later frames from tapping the bare tip instead.
    if (!pointed) return std::nullopt;
    _sincePress = 0;
    return aimAt(*pointed, sight.tracks(), skill, random);
}

void TutorialPlay::noticeNewPlace(engine::Vec2 tip, const SightTracker& sight, const std::function<double()>& reaction) {
    _tip = tip;
    _seenSeconds = 0;
    _reaction = reaction();
    _pointedTrack.reset();
    float nearest = kPointingReach;
    for (const Track& track : sight.tracks()) {
        const float distance = track.sighting.point.distance(tip);
        if (distance > nearest) continue;
        nearest = distance;
        _pointedTrack = track.id;
    }
}

}  // namespace desktop
