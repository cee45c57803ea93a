/*
 * Models a fixed set of fingers and turns their motion into touch events. press puts the lowest
 * free finger down; step then ages it, slides it after the track it follows and lifts it, which
 * frees its id.
 */
#include "desktop/Fingers.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// A touch screen reports whole pixels.
engine::Vec2 touchPoint(engine::Vec2 design) {
    engine::Vec2 surface = designToSurface(design);
    return engine::Vec2(std::round(surface.x), std::round(surface.y));
}

}  // namespace

std::vector<Touch> Fingers::step(double elapsed, const SightTracker& sight, const PlayerSkill& skill) {
    std::vector<Touch> touches;
    for (int id = 0; id < kCount; ++id) {
        Finger& finger = _fingers[id];
        if (!finger.down) continue;
        finger.heldSeconds += elapsed;
        const Track* target = finger.follow ? sight.find(*finger.follow) : nullptr;
        // A finger lifts when its time is up or its followed track is gone, at the last point
        // reported.
        if (finger.heldSeconds >= finger.holdSeconds || (finger.follow && !target)) {
            touches.push_back({Touch::Phase::Ended, id, finger.surfacePoint.x, finger.surfacePoint.y});
            finger = Finger{};
            continue;
        }
        if (!target) continue;
        // With a followRate of 10 and 0.05 s elapsed the finger covers half the gap. The cap at 1
        // keeps a long frame from overshooting the target.
        float share = float(std::min(1.0, skill.followRate * elapsed));
        finger.point += (target->sighting.point - finger.point) * share;
        engine::Vec2 moved = touchPoint(finger.point);
        // finger.point keeps the fraction, so slow motion adds up until it reaches another pixel.
        if (moved.x == finger.surfacePoint.x && moved.y == finger.surfacePoint.y) continue;
        finger.surfacePoint = moved;
        touches.push_back({Touch::Phase::Moved, id, moved.x, moved.y});
    }
    return touches;
}

bool Fingers::hasFreeFinger() const {
    return std::any_of(std::begin(_fingers), std::end(_fingers), [](const Finger& f) { return !f.down; });
}

bool Fingers::isFollowingAny() const {
    return std::any_of(std::begin(_fingers), std::end(_fingers),
                       [](const Finger& f) { return f.down && f.follow.has_value(); });
}

std::optional<Touch> Fingers::press(engine::Vec2 point, double holdSeconds, std::optional<int> follow) {
    int id = 0;
    while (id < kCount && _fingers[id].down) ++id;
    // With every finger down the press is dropped, not queued.
    if (id == kCount) return std::nullopt;
    Finger& finger = _fingers[id];
    finger = Finger{true, point, touchPoint(point), 0, holdSeconds, follow};
    return Touch{Touch::Phase::Began, id, finger.surfacePoint.x, finger.surfacePoint.y};
}

}  // namespace desktop
