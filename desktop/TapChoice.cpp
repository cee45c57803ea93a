#include "desktop/TapChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GLView.h"

namespace desktop {

namespace {

// A slipped tap lands this far from the target, in design points: beyond
// the hit box of a ball.
constexpr double kSlipNearest = 80;
constexpr double kSlipFarthest = 160;
// A ball this close above the bottom line is about to land even while it
// stands still.
constexpr float kNearLine = 60;
// A ball of another colour this close to the target may be under the
// finger too; the finger then lands this much farther away from it.
constexpr float kCrowdReach = 130;
constexpr float kCrowdNudge = 30;
constexpr int kElementCount = 5;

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

bool isBall(const Track& track) { return track.sighting.kind == TargetKind::Ball; }
bool isBonusItem(const Track& track) { return track.sighting.kind == TargetKind::BonusItem; }

// Seconds until the thing reaches the bottom line at the speed it shows.
double secondsToLine(const Track& track) {
    float height = track.sighting.point.y - kFieldBottom;
    if (height <= kNearLine) return 0;
    if (track.velocity.y >= 0) return std::numeric_limits<double>::infinity();
    return height / -track.velocity.y;
}

// The lowest of the candidates that `keep` accepts, as the player judges heights.
template <class Keep>
const Track* lowest(const std::vector<const Track*>& candidates, const PlayerSkill& skill, PlayerRandom& random,
                    Keep keep) {
    const Track* best = nullptr;
    double bestScore = 0;
    for (const Track* track : candidates) {
        if (!keep(*track)) continue;
        double score = track->sighting.point.y + random.between(0, skill.choiceNoise);
        if (!best || score < bestScore) {
            best = track;
            bestScore = score;
        }
    }
    return best;
}

// The ball or bonus item that lands first, if one lands within the player's lookahead.
const Track* aboutToLand(const std::vector<const Track*>& candidates, const PlayerSkill& skill) {
    const Track* first = nullptr;
    double firstSeconds = skill.lookaheadSeconds;
    for (const Track* track : candidates) {
        if (!isBall(*track) && !isBonusItem(*track)) continue;
        double seconds = secondsToLine(*track);
        if (seconds <= firstSeconds && (!first || seconds < firstSeconds)) {
            first = track;
            firstSeconds = seconds;
        }
    }
    return first;
}

// The colour with the most balls in view, as the player counts them; 0 when there are none.
int fullestColour(const std::vector<const Track*>& candidates, const PlayerSkill& skill, PlayerRandom& random) {
    std::array<int, kElementCount + 1> counts{};
    for (const Track* track : candidates) {
        int element = track->sighting.element;
        if (isBall(*track) && element >= 1 && element <= kElementCount) ++counts[size_t(element)];
    }
    int fullest = 0;
    double fullestScore = 0;
    for (int element = 1; element <= kElementCount; ++element) {
        if (counts[size_t(element)] == 0) continue;
        double score = counts[size_t(element)] + random.between(0, skill.countNoise);
        if (fullest == 0 || score > fullestScore) {
            fullest = element;
            fullestScore = score;
        }
    }
    return fullest;
}

}  // namespace

const Track* chooseTarget(const std::vector<const Track*>& candidates, const ChainInHand& chain, bool patient,
                          const PlayerSkill& skill, PlayerRandom& random) {
    auto bonusItem = [&] { return lowest(candidates, skill, random, isBonusItem); };
    if (chain.element != 0 && chain.waiting) {
        auto sameColour = [&](const Track& track) { return isBall(track) && track.sighting.element == chain.element; };
        if (const Track* ball = lowest(candidates, skill, random, sameColour)) return ball;
        if (const Track* landing = aboutToLand(candidates, skill)) return landing;
        if (const Track* item = bonusItem()) return item;
        if (patient) return nullptr;
    }
    if (const Track* landing = aboutToLand(candidates, skill)) return landing;
    if (const Track* item = bonusItem()) return item;
    int colour = fullestColour(candidates, skill, random);
    if (colour == 0) return nullptr;
    return lowest(candidates, skill, random,
                  [colour](const Track& track) { return isBall(track) && track.sighting.element == colour; });
}

engine::Vec2 aimAt(const Track& target, const std::vector<Track>& inView, const PlayerSkill& skill,
                   PlayerRandom& random) {
    engine::Vec2 point = target.sighting.point;
    if (isBall(target)) {
        const Track* crowd = nullptr;
        float crowdDistance = kCrowdReach;
        for (const Track& other : inView) {
            if (!isBall(other) || other.sighting.element == target.sighting.element) continue;
            float distance = other.sighting.point.distance(point);
            if (distance > 0 && distance < crowdDistance) {
                crowd = &other;
                crowdDistance = distance;
            }
        }
        if (crowd) point += (point - crowd->sighting.point) * (kCrowdNudge / crowdDistance);
    }
    double spread = skill.aimSpread + target.velocity.length() * skill.motionLagSeconds;
    point.x += float(random.bell(0, spread));
    point.y += float(random.bell(0, spread));
    if (random.chance(skill.slipChance)) point += slipOffset(random);
    engine::Size design = engine::GLView::sharedOpenGLView()->getDesignResolutionSize();
    return engine::Vec2(std::clamp(point.x, 0.0f, design.width), std::clamp(point.y, kFieldBottom, design.height));
}

}  // namespace desktop
