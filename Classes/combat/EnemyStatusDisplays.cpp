// Status displays that skills and death handling put on an enemy: poison
// smoke puffing around it, the big-bang flare of a delayed death, and small
// explosions bursting on it until its death effect ends.
#include <cmath>
#include <numbers>

#include "combat/SaturatingCast.h"
#include "combat/StatusDisplayTags.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kOnEnemyZ = 1;

constexpr const char* kPoisonPicture = "poison_kemuri.jpg";
constexpr unsigned kPoisonCapacity = 29;
// The random part runs from 0 to 99, so with the factor and base below a puff's radius is 30 to 99
// points after truncation.
constexpr uint32_t kPuffRadiusSpread = 100;
constexpr double kPuffRadiusFactor = 0.7;
constexpr double kPuffRadiusBase = 30;
constexpr float kLatePuffDelay = 0.7f;
constexpr float kPuffStartScale = 0.5f;
constexpr float kPuffFadeInSeconds = 0.2f;
constexpr float kPuffHoldSeconds = 0.3f;
constexpr float kPuffFadeOutSeconds = 0.5f;
constexpr float kPuffGrowSeconds = 1;
constexpr float kPuffGrowScale = 3;

constexpr const char* kBigbangPicture = "spled.png";
const engine::Color3B kBigbangColour{255, 0, 0};
constexpr float kBigbangFlashAfter = 2;
constexpr float kBigbangFadeSeconds = 0.5f;
constexpr float kBigbangGrowSeconds = 2.5f;
constexpr float kBigbangGrowScale = 40;
constexpr float kBigbangEaseRate = 3;

constexpr float kExplosionInterval = 0.15f;

engine::Vec2 centreOf(const engine::Node* node) {
    return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}

// Returns a random time in steps of 0.01: an argument of 250 gives 0.00 to 2.49. Zero must be
// caught first because it would be a division by zero in the modulo, and a negative number would
// become a huge unsigned one.
float randomPercentOf(int hundredths) {
    if (hundredths <= 0) return 0;
    return static_cast<float>(engine::Random::shared().next() % static_cast<uint32_t>(hundredths)) / 100;
}

// Puff `index` of `count`: its place on a double turn around the enemy and
// its random start within the smoke's period; the later half starts later.
engine::Sprite* makePuff(int index, int count, float period) {
    auto* puff = engine::Sprite::create(kPoisonPicture);
    puff->setVisible(false);
    puff->setScale(0);
    puff->setBlendFunc(engine::BlendFunc::additive());
    // The angles cover 4 pi, two full turns. With 10 puffs the step is 72 degrees and the first
    // stands at 36 + 180 = 216; puff 5 comes round to the same angle, and the random radius tells
    // the two apart. count must not be 0.
    const double angle = 4 * std::numbers::pi / count * (index + 0.5) + std::numbers::pi;
    const double spread = engine::Random::shared().next() % kPuffRadiusSpread;
    const int radius = truncateToInt(spread * kPuffRadiusFactor + kPuffRadiusBase);
    puff->setPosition(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)));
    // The longest random delay grows with the number of puffs: period 0.1 with 20 puffs gives 200
    // hundredths, so 0.00 to 1.99 s.
    float delay = randomPercentOf(truncateToInt(period * static_cast<float>(count) * 100));
    // With 10 puffs, indexes 6 to 9 get the extra delay.
    if (index > count / 2) delay += kLatePuffDelay;

    // The delay is inside the loop, so it also separates one puff from the next: a delay of 1.5 s
    // plus 1 s of smoke repeats every 2.5 s. The scale is set back to its start each time, because
    // the last round left it at kPuffGrowScale. The three fade steps add up to the growing time,
    // so the puff vanishes as it reaches full size.
    puff->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFuncN::create([](engine::Node* node) { node->setScale(kPuffStartScale); }),
        engine::Show::create(),
        engine::Spawn::create(engine::Sequence::create(engine::FadeIn::create(kPuffFadeInSeconds),
                                                       engine::DelayTime::create(kPuffHoldSeconds),
                                                       engine::FadeOut::create(kPuffFadeOutSeconds)),
                              engine::ScaleTo::create(kPuffGrowSeconds, kPuffGrowScale)),
        engine::Hide::create())));
    return puff;
}

}  // namespace

// The tag marks an enemy that already smokes, so repeated calls never stack a second cloud. In
// that case puffs and period are ignored, and the existing cloud is just shown again.
void QuestBattle::setPoisonEffect(engine::Node* enemy, int puffs, float period) {
    if (!enemy) return;
    if (engine::Node* smoke = enemy->getChildByTag(status_tag::kPoisonSmoke)) {
        smoke->setVisible(true);
        return;
    }
    // A batch node draws its children from one texture, so the puffs have to use this same
    // picture.
    auto* smoke = engine::SpriteBatchNode::create(kPoisonPicture, kPoisonCapacity);
    smoke->setPosition(centreOf(enemy));
    smoke->setBlendFunc(engine::BlendFunc::additive());
    // Puff positions are relative to the cloud's centre. With puffs at 0 or below the loop is
    // skipped and makePuff never divides by it.
    for (int index = 0; index < puffs; ++index) smoke->addChild(makePuff(index, puffs, period));
    enemy->addChild(smoke, kOnEnemyZ, status_tag::kPoisonSmoke);
}

void QuestBattle::removePoisonEffect(engine::Node* enemy, bool remove) {
    if (!enemy) return;
    engine::Node* smoke = enemy->getChildByTag(status_tag::kPoisonSmoke);
    if (!smoke) return;
    // Removing makes the next setPoisonEffect build a new cloud with its own puffs and period;
    // hiding keeps the old one for it to show again.
    if (remove) enemy->removeChild(smoke);
    else smoke->setVisible(false);
}

void QuestBattle::setBigbangEffect(engine::Node* enemy, bool on) {
    if (!enemy) return;
    // Done for both values of on: switching on again restarts the flare from nothing instead of
    // keeping the one that runs.
    enemy->removeChildByTag(status_tag::kBigbang);
    if (!on) return;
    auto* holder = engine::Node::create();
    holder->setPosition(centreOf(enemy));
    auto* flare = engine::Sprite::create(kBigbangPicture);
    flare->setBlendFunc(engine::BlendFunc::additive());
    flare->setScale(0);
    flare->setColor(kBigbangColour);
    flare->setOpacity(255);
    // The flash fires at 2 s, and the fade then ends at 2.5 s, together with the growth. The
    // callback holds this battle, so the battle must live as long as the action can run. Nothing
    // here removes the faded flare; the next call for this enemy does.
    flare->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::DelayTime::create(kBigbangFlashAfter),
                                 engine::CallFunc::create([this] { setEnemyBeam_Flash(); }),
                                 engine::FadeOut::create(kBigbangFadeSeconds)),
        engine::EaseIn::create(engine::ScaleTo::create(kBigbangGrowSeconds, kBigbangGrowScale), kBigbangEaseRate)));
    holder->addChild(flare);
    enemy->addChild(holder, kOnEnemyZ, status_tag::kBigbang);
}

// Switching off removes the node, and its repeating action with it. Switching on is harmless when
// bursts are already running, as the tag finds them and no second timer is made.
void QuestBattle::setDelayBleakEffect(engine::Node* enemy, bool on) {
    if (!enemy) return;
    engine::Node* bursts = enemy->getChildByTag(status_tag::kDelayedExplosions);
    if (!on) {
        if (bursts) enemy->removeChild(bursts);
        return;
    }
    if (bursts) {
        bursts->setVisible(true);
        return;
    }
    bursts = engine::Node::create();
    // The node draws nothing and only serves as a timer. The delay comes first, so the first
    // explosion appears 0.15 s after the start.
    bursts->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kExplosionInterval), engine::CallFuncN::create([this](engine::Node* node) {
            // The enemy is looked up through the parent at each burst instead of being captured,
            // so a node that has been detached simply skips its turn.
            if (engine::Node* onEnemy = node->getParent()) setRandomExplosion_func(onEnemy);
        }))));
    enemy->addChild(bursts, kOnEnemyZ, status_tag::kDelayedExplosions);
}
