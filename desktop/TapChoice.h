// The automatic player's decision rules for the tap phase: which ball it
// goes for, and where its finger lands.
#pragma once

#include <vector>

#include "desktop/PlayerRandom.h"
#include "desktop/PlayerSkill.h"
#include "desktop/SightTracker.h"

namespace desktop {

// The chain the player has in hand, as the screen shows it.
struct ChainInHand {
    int element = 0;       // the colour being chained, 0 for none
    bool waiting = false;  // broken balls of it wait on the field for more
};

// The ball or bonus item to tap among `candidates` (the ones the player has
// reacted to), or null to hold off. With a chain in hand the player keeps to
// its colour, the lowest ball of it first; without one in view it breaks a
// ball about to reach the bottom line, else a bonus item, else it waits
// while `patient`, and only then lets the chain go. Free of a chain, it goes
// for a ball about to land, then a bonus item, then the lowest ball of the
// colour with the most balls in view, so that the next chain fills quickly.
const Track* chooseTarget(const std::vector<const Track*>& candidates, const ChainInHand& chain, bool patient,
                          const PlayerSkill& skill, PlayerRandom& random);

// Where a tap aimed at `target` lands, in design points: a little away from
// a ball of another colour close by (`inView` is everything in view), which
// the tap could break instead; scattered around that point the more the
// faster the target moves, now and then slipping well away, and never
// outside the field.
engine::Vec2 aimAt(const Track& target, const std::vector<Track>& inView, const PlayerSkill& skill,
                   PlayerRandom& random);

}  // namespace desktop
