// A tap: an invisible hit point with a marker picture, tested once against
// the balls near it on the frame after it is made. A finger tap breaks a
// ball of any element; a chain tap, spawned where a ball broke, only balls
// of its own element.
#pragma once

#include "engine/scene/Sprite.h"
#include "tapcombat/COL_DATA.h"

// Tap kinds (`mode`): a finger tap, or else the element of the chain tap.
inline constexpr int kFingerTap = 0;

class TapSprite : public engine::Sprite {
public:
    // A marker "player_color.png", anchored at its centre, that fades in over
    // half its life; `firstElement` 0.
    static TapSprite* getTapSprite(float life);

    // The hit radius: half the picture's smaller side times the scale.
    float radius() const;

    float life = 0;  // seconds the tap stays testable
    int mode = kFingerTap;
    int firstElement = 0;  // element of the first ball it broke (0 until then)
    int tapHits = 0;
    int tapRadius = 0;  // hit margin in points
    COL_DATA colData;
};
