// The automatic player's decision rules for the tap phase: which ball it
// goes for, and where its finger lands.
#pragma once

#include <vector>

#include "desktop/PlayerRandom.h"
#include "desktop/PlayerSkill.h"
#include "desktop/SightTracker.h"

namespace desktop {

// The ball to tap among `candidates` (balls and bonus items the player has
// reacted to), or null when there are none. The player goes for the lowest
// ball, the one about to reach the party, with a wavering sense of height,
// and keeps to the element of the last ball broken (`lastElement`) so that
// its chain groups fill.
const Track* chooseBall(const std::vector<const Track*>& candidates, int lastElement, const PlayerSkill& skill,
                        PlayerRandom& random);

// Where a tap aimed at `target` lands, in design points: scattered around
// the target the more the faster it moves, now and then slipping well away,
// and never outside the field.
engine::Vec2 aimAt(const Track& target, const PlayerSkill& skill, PlayerRandom& random);

}  // namespace desktop
