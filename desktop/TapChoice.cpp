#include "desktop/TapChoice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GLView.h"

namespace desktop {

namespace {

// A slipped tap lands this far from the target, in design points: beyond
// the hit box of a ball.
constexpr double kSlipNearest = 80;
constexpr double kSlipFarthest = 160;

engine::Vec2 slipOffset(PlayerRandom& random) {
    // A direction drawn uniformly from the unit disc, without trigonometry.
    double x, y, length;
    do {
        x = random.between(-1, 1);
        y = random.between(-1, 1);
        length = std::sqrt(x * x + y * y);
    } while (length > 1 || length < 0.1);
    double distance = random.between(kSlipNearest, kSlipFarthest);
    return engine::Vec2(float(x / length * distance), float(y / length * distance));
}

}  // namespace

const Track* chooseBall(const std::vector<const Track*>& candidates, int lastElement, const PlayerSkill& skill,
                        PlayerRandom& random) {
    const Track* best = nullptr;
    double bestScore = 0;
    for (const Track* track : candidates) {
        double score = track->sighting.point.y + random.between(0, skill.choiceNoise);
        if (lastElement != 0 && track->sighting.element == lastElement) score -= skill.elementLoyalty;
        if (!best || score < bestScore) {
            best = track;
            bestScore = score;
        }
    }
    return best;
}

engine::Vec2 aimAt(const Track& target, const PlayerSkill& skill, PlayerRandom& random) {
    double spread = skill.aimSpread + target.velocity.length() * skill.motionLagSeconds;
    engine::Vec2 point = target.sighting.point;
    point.x += float(random.bell(0, spread));
    point.y += float(random.bell(0, spread));
    if (random.chance(skill.slipChance)) point += slipOffset(random);
    engine::Size design = engine::GLView::sharedOpenGLView()->getDesignResolutionSize();
    return engine::Vec2(std::clamp(point.x, 0.0f, design.width), std::clamp(point.y, kFieldBottom, design.height));
}

}  // namespace desktop
