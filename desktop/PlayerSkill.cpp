/*
 * Blends each skill value in a straight line between a beginner's and an expert's figure; the
 * reaction spread alone is derived, as a quarter of the blended reaction time.
 */
#include "desktop/PlayerSkill.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// From the beginner's value at level 0 to the expert's at level 1.
double blend(double beginner, double expert, double level) { return beginner + (expert - beginner) * level; }

}  // namespace

PlayerSkill PlayerSkill::at(double level) {
    // std::clamp would let NaN through into every value; infinities too become the default, not an
    // end of the range.
    if (!std::isfinite(level)) level = kDefaultSkill;
    level = std::clamp(level, 0.0, 1.0);
    PlayerSkill skill;
    skill.reactionSeconds = blend(0.55, 0.20, level);
    // At level 0.5: 0.375 s, spread about 0.094 s.
    skill.reactionSpread = skill.reactionSeconds * 0.25;
    skill.tapGapSeconds = blend(0.45, 0.15, level);
    skill.aimSpread = blend(30, 8, level);
    skill.motionLagSeconds = blend(0.12, 0.02, level);
    skill.slipChance = blend(0.15, 0.01, level);
    skill.patienceSeconds = blend(0.3, 1.2, level);
    skill.lookaheadSeconds = blend(0.5, 1.2, level);
    skill.choiceNoise = blend(160, 20, level);
    skill.countNoise = blend(2, 0.3, level);
    skill.followRate = blend(3, 12, level);
    return skill;
}

}  // namespace desktop
