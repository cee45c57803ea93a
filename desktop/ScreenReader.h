// What the automatic player sees: the running scene read the way a person
// reads the screen. Only what is drawn counts (a node that is visible with
// every ancestor, not transparent, not scaled to nothing, inside the design
// area), never the game's internal lists.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

// What the player can tap at.
enum class TargetKind { Ball, MiniBoss, BonusItem };

struct Sighting {
    TargetKind kind = TargetKind::Ball;
    int element = 0;
    engine::Vec2 point;  // design points
};

struct ScreenView {
    // Balls, mini-bosses and bonus items in the field, in drawing order.
    std::vector<Sighting> targets;
    // Where the end-of-battle prompt ("TOUCH SCREEN") shows, if it does.
    std::optional<engine::Vec2> endPrompt;
};

// The party's status panel fills the screen below this height (design
// points): balls that reach it hit the party, and a touch there is no tap.
constexpr float kFieldBottom = 235;

// Reads the running scene; empty without one.
ScreenView readScreen();

// A design point as surface pixels (origin top left): the inverse of the
// view's conversion of touches.
engine::Vec2 designToSurface(engine::Vec2 design);

}  // namespace desktop
