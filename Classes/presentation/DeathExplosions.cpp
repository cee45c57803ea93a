// Enemy death explosions and the explosions built from single ones: a ring
// of seven for an ordinary enemy or an enemy attack's impact, two seconds of
// bursts for a boss, and the random explosions of a delayed death.
#include <cmath>
#include <numbers>

#include "combat/EnemyStates.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/EffectNodes.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr float kDeathFadeSeconds = 0.5f;
constexpr int kSmallDeathSound = 19;
constexpr int kBigExplosionSound = 6;

// An ordinary enemy's death: a ring, and six explosions around the point, then one on it.
constexpr const char* kRingPicture = "ring_wave.jpg";
constexpr int kMiddleRingZ = 402;
constexpr float kMiddleRingSeconds = 0.5f;
constexpr float kMiddleRingGrowth = 8;
constexpr float kMiddleRingEaseRate = 3;
constexpr int kMiddleExplosions = 6;
constexpr float kMiddleExplosionRadius = 80;

// A boss's death: a glow shrinking out of the whole screen sets off bursts
// every 0.1 s until it is gone; a ring swells over it and fades.
constexpr const char* kBossGlowPicture = "boke_ring.jpg";
constexpr int kBigExplosionZ = 400;
constexpr float kBossGlowScale = 1000;
constexpr float kBurstIntervalSeconds = 0.1f;
constexpr float kBossGlowWaitSeconds = 0.5f;
constexpr float kBossGlowShrinkSeconds = 1.5f;
constexpr float kBossGlowEaseRate = 3;
constexpr float kBossGlowInSeconds = 0.5f;
constexpr float kBossRingWaitSeconds = 2;
constexpr float kBossRingSeconds = 2;
constexpr float kBossRingScale = 50;
constexpr float kBossRingEaseRate = 2;
// Each burst: eight explosions at 45 degree steps, each 50 to 149 points out.
constexpr int kBurstExplosions = 8;
constexpr int kBurstBaseRadius = 50;
constexpr int kBurstRadiusSpread = 100;

// A delayed death's explosions fall within 100 points of the enemy each way.
constexpr int kRandomSpread = 200;
constexpr int kRandomReach = 100;

}  // namespace

void QuestBattle::setEnemyDeathExplosion(EnemyStates* enemy) {
    if (!enemy) return;
    setBossExplosion(enemy);
    enemy->runAction(engine::FadeOut::create(kDeathFadeSeconds));
}

void QuestBattle::setBossExplosion(EnemyStates* enemy) {
    if (!enemy) return;
    const engine::Vec2 point = enemy->getPosition();
    if (enemy->enemyType == enemy_type::kBoss) {
        setBigBossExplosion(point);
    } else if (enemy->enemyType == enemy_type::kPartyEnemy) {
        setMiddleBossExplosion(point);
    } else {
        setExplosionEvolution(this, point);
        if (sound) sound->Effect(kSmallDeathSound);
    }
}

void QuestBattle::setMiddleBossExplosion(engine::Vec2 point) {
    engine::Sprite* ring = effect_nodes::additivePicture(kRingPicture, point);
    ring->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseOut::create(engine::ScaleBy::create(kMiddleRingSeconds, kMiddleRingGrowth),
                                                      kMiddleRingEaseRate),
                              engine::FadeOut::create(kMiddleRingSeconds)),
        effect_nodes::removal(ring)));
    addChild(ring, kMiddleRingZ);
    for (int i = 1; i <= kMiddleExplosions; ++i) {
        const float angle = static_cast<float>(i) * kPi / 3;
        setExplosionEvolution(this, point + engine::Vec2(std::sin(angle), std::cos(angle)) * kMiddleExplosionRadius);
    }
    setExplosionEvolution(this, point);
    if (sound) sound->Effect(kBigExplosionSound);
}

void QuestBattle::setBigBossExplosion(engine::Vec2 point) {
    engine::Sprite* glow = effect_nodes::additivePicture(kBossGlowPicture, point);
    glow->setScale(kBossGlowScale);
    glow->setOpacity(0);
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFuncN::create([this](engine::Node* node) { setBigBossExplosion_func(node->getPosition()); }),
        engine::DelayTime::create(kBurstIntervalSeconds))));
    // Its removal ends the bursts.
    glow->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBossGlowWaitSeconds),
        engine::Spawn::create(
            engine::EaseOut::create(engine::ScaleTo::create(kBossGlowShrinkSeconds, 0), kBossGlowEaseRate),
            engine::FadeIn::create(kBossGlowInSeconds)),
        effect_nodes::removal(glow)));

    engine::Sprite* ring = effect_nodes::additivePicture(kRingPicture, point);
    ring->setScale(0);
    ring->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBossRingWaitSeconds),
        engine::Spawn::create(engine::FadeOut::create(kBossRingSeconds),
                              engine::EaseOut::create(engine::ScaleTo::create(kBossRingSeconds, kBossRingScale),
                                                      kBossRingEaseRate)),
        effect_nodes::removal(ring)));
    addChild(glow, kBigExplosionZ);
    addChild(ring, kBigExplosionZ);
    if (sound) sound->Effect(kBigExplosionSound);
}

void QuestBattle::setBigBossExplosion_func(engine::Vec2 point) {
    for (int i = 1; i <= kBurstExplosions; ++i) {
        const float angle = static_cast<float>(i) * kPi / 4;
        const float reach = static_cast<float>(kBurstBaseRadius + effect_nodes::randomBelow(kBurstRadiusSpread));
        setExplosionEvolution(this, point + engine::Vec2(std::cos(angle), std::sin(angle)) * reach);
    }
}

void QuestBattle::setRandomExplosion_func(engine::Node* node) {
    if (!node) return;
    const engine::Vec2 at = node->getPosition();
    const int dx = effect_nodes::randomBelow(kRandomSpread);
    const int dy = effect_nodes::randomBelow(kRandomSpread);
    setExplosionEvolution(this, {std::trunc(at.x) - kRandomReach + static_cast<float>(dx),
                                 std::trunc(at.y) - kRandomReach + static_cast<float>(dy)});
}
