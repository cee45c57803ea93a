// Rapid fire: a volley of vulcan shots from the bottom of the screen at one
// enemy, carrying the leader's element; the damage is worked out at the
// launch and shared out among two or three shots.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/base/Random.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace {

constexpr float kShotX = 320;
constexpr float kFirstShotY = 30;
constexpr float kShotSpacing = 50;
constexpr float kShotSpeed = 1500;
// Each shot strays up to 5 degrees either way.
constexpr int kStraySpan = 10;
constexpr int kStrayCentre = 5;
constexpr int kShotZ = 200;
constexpr int kVolleySound = 7;

// The shares of a volley: one shot up to 1, else two halves and the odd 1.
std::vector<int> shares(int damage) {
    if (damage <= 1) return {damage};
    std::vector<int> result{damage / 2, damage / 2};
    if (damage % 2 != 0) result.push_back(1);
    return result;
}

}  // namespace

void QuestBattle::launchBalkan(int power, EnemyStates* target) {
    if (!target) return;
    const int element = leader ? leader->element : 0;
    const float rated = static_cast<float>(power) * skillStore.balkanDamageProduct();
    const int damage = truncateToInt(
        atkEnemyDmgCal(target, element, static_cast<double>(truncateToInt(rated)), false, true));
    const double speed = kShotSpeed * skillStore.balkanSpeedProduct();
    const long leaderIndex = leader ? partyMembers->indexOfObject(leader) : 0;

    const std::vector<int> volley = shares(damage);
    for (size_t i = 0; i < volley.size(); ++i) {
        BallSprite* shot = BallSprite::BalkanCreate();
        shot->autorelease();
        shot->target = target;
        shot->targetType = target->enemyType;
        shot->damage = static_cast<float>(volley[i]);
        shot->ballElement = element;
        shot->memberIndex = static_cast<int>(std::max(0L, leaderIndex));
        shot->setPosition(kShotX, kFirstShotY + kShotSpacing * static_cast<float>(i));

        const int stray = static_cast<int>(engine::Random::shared().next() % kStraySpan) - kStrayCentre;
        const double aim = std::atan2(shot->getPositionY() - target->getPositionY(),
                                      shot->getPositionX() - target->getPositionX());
        const float direction = static_cast<float>(stray * std::numbers::pi / 180) +
                                static_cast<float>(aim - std::numbers::pi);
        shot->setRotation(static_cast<float>(truncateToInt(-direction / std::numbers::pi * 180 - 90)));
        shot->velocity = engine::Vec2(std::cos(direction), std::sin(direction)) * static_cast<float>(speed);
        tapCombat.addBall(shot);
        addChild(shot, kShotZ);
    }
    if (sound) sound->Effect(kVolleySound);
}
