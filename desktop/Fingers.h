// The automatic player's fingers: each goes down at a point, is held for a
// while and comes up where it is. A finger held on a mini-boss follows it
// as it moves. Touch ids are the lowest free ones, as on a touch screen.
#pragma once

#include <optional>
#include <vector>

#include "desktop/PlayerSkill.h"
#include "desktop/SightTracker.h"
#include "desktop/Touches.h"

namespace desktop {

class Fingers {
public:
    // Two thumbs.
    static constexpr int kCount = 2;

    // Moves the fingers on by `elapsed` seconds: a following finger closes in
    // on its target (a touch that moves), a finger whose time is up or whose
    // target has gone comes up (a touch that ends).
    std::vector<Touch> step(double elapsed, const SightTracker& sight, const PlayerSkill& skill);

    bool hasFreeFinger() const;
    // Whether any finger is held on something it follows.
    bool isFollowingAny() const;

    // Puts a free finger down at `point` (design points) for `holdSeconds`,
    // following the track `follow` when given; nothing without a free finger.
    std::optional<Touch> press(engine::Vec2 point, double holdSeconds, std::optional<int> follow = std::nullopt);

private:
    struct Finger {
        bool down = false;
        engine::Vec2 point;         // design points
        engine::Vec2 surfacePoint;  // the last point touched, surface pixels
        double heldSeconds = 0;
        double holdSeconds = 0;
        std::optional<int> follow;
    };

    Finger _fingers[kCount];
};

}  // namespace desktop
