// Shakes: a hit node jolts down, up and back four times, about where it stood
// or, for a mini-boss that keeps flying, about its home position.
#include "combat/EnemyStates.h"
#include "engine/actions/Actions.h"
#include "presentation/SharedEffects.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kShakeDistance = 5;
constexpr unsigned kShakes = 4;
// One shake takes a quarter of the time: down in 1/16, up in 1/8, back in 1/16.
constexpr float kOuterStepShare = 1.0f / 16;
constexpr float kMiddleStepShare = 1.0f / 8;

}  // namespace

namespace battle_effects {

void ShakeSprite(engine::Node* node, float duration) {
    if (!node || node->getActionByTag(kShakeActionTag)) return;
    const engine::Vec2 p = node->getPosition();
    engine::Action* shake = engine::Repeat::create(
        engine::Sequence::create(engine::MoveTo::create(duration * kOuterStepShare, {p.x, p.y - kShakeDistance}),
                                 engine::MoveTo::create(duration * kMiddleStepShare, {p.x, p.y + kShakeDistance}),
                                 engine::MoveTo::create(duration * kOuterStepShare, p)),
        kShakes);
    shake->setTag(kShakeActionTag);
    node->runAction(shake);
}

}  // namespace battle_effects

void QuestBattle::ShakeSprite(engine::Node* node, float duration) { battle_effects::ShakeSprite(node, duration); }

void QuestBattle::ShakeSprite_Moveing(EnemyStates* enemy, float duration) {
    if (!enemy) return;
    const engine::Vec2 home = enemy->homePosition;
    enemy->setPosition(home);
    enemy->stopAllActions();
    enemy->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveBy::create(duration * kOuterStepShare, {0, -kShakeDistance}),
                                 engine::MoveBy::create(duration * kMiddleStepShare, {0, 2 * kShakeDistance}),
                                 engine::MoveBy::create(duration * kOuterStepShare, {0, -kShakeDistance}),
                                 engine::Place::create(home)),
        kShakes));
}
