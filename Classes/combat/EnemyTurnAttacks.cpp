/*
 * Turns each enemy that still has hit points into a delayed hit on the party. attackParty works
 * out the damage at once and packs it with the element, the party's hit points and the enemy's x
 * into an EnemyAttack. A dive or laser sequence carries that object, and the step built by landing
 * hands it to setEnemyAttackDamage_func, which is where the party is hurt. The hit points recorded
 * are those from before the first attack, so hits that land one after another are judged by the
 * same starting value.
 */
#include "combat/EnemyTurnAttacks.h"

#include "combat/EnemyAttack.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "presentation/RemoveNodeAction.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {

// The party's line, where every attack lands.
constexpr float kPartyLineY = 235;
constexpr float kScreenHeight = 960;

// A mini-boss waits 0.2 s plus a random tenth (0 to 0.4 s), then dives.
constexpr unsigned kDiveDelaySteps = 5;
constexpr float kDiveDelayStep = 0.1f;
constexpr float kDiveDelayBase = 0.2f;
constexpr float kDiveSeconds = 1;
constexpr float kDiveRate = 2;
constexpr float kDiveFadeSeconds = 0.5f;

// The laser: it widens, the party takes the hit, it narrows and fades; enemy
// and laser rise, hold and sink back meanwhile.
constexpr const char* kLaser = "laser_half3.jpg";
constexpr int kLaserZ = 200;
constexpr int kLaserSound = 13;
constexpr float kLaserStartDelay = 0.2f;
constexpr float kRiseSeconds = 1;
// Rise, sink and settle add up to 80 - 85 + 5 = 0, which brings the enemy back to where it stood;
// changing one means adjusting the others.
constexpr float kRise = 80;
constexpr float kRiseRate = 4;
constexpr float kHoldSeconds = 1;
constexpr float kSinkSeconds = 1;
constexpr float kSink = -85;
constexpr float kSettleSeconds = 0.2f;
constexpr float kSettle = 5;
constexpr float kWidenSeconds = 0.2f;
constexpr float kWideScale = 4;
constexpr float kWidenRate = 5;
constexpr float kNarrowSeconds = 1;
constexpr float kNarrowRate = 2;
constexpr float kLaserFadeSeconds = 1;

engine::CallFuncND* landing(QuestBattle& battle, EnemyAttack* attack) {
    QuestBattle* target = &battle;
    return engine::CallFuncND::create(
        [target](engine::Node*, engine::Ref* data) {
            target->setEnemyAttackDamage_func(static_cast<EnemyAttack*>(data));
        },
        attack);
}

// Builds a new sequence at each call, so the enemy and its laser get one each and move in step. It
// lasts 0.2 + 1 + 1 + 1 + 0.2 = 3.4 s, as long as the laser's own widen, hold, narrow and fade
// sequence.
engine::Sequence* laserMotion() {
    return engine::Sequence::create(
        engine::DelayTime::create(kLaserStartDelay),
        engine::EaseOut::create(engine::MoveBy::create(kRiseSeconds, {0, kRise}), kRiseRate),
        engine::DelayTime::create(kHoldSeconds),
        engine::EaseOut::create(engine::MoveBy::create(kSinkSeconds, {0, kSink}), kRiseRate),
        engine::MoveBy::create(kSettleSeconds, {0, kSettle}));
}

void dive(QuestBattle& battle, EnemyStates* miniBoss, EnemyAttack* attack) {
    // Set when the dive begins, not when it lands: from here on a check for hit points, like the
    // one in attackParty, passes this mini-boss over while its node still plays the dive.
    miniBoss->hp = 0;
    miniBoss->ChargeRef(0);
    // The remainder is 0 to 4, so a remainder of 3 waits 0.3 + 0.2 = 0.5 s.
    const float delay =
        static_cast<float>(engine::Random::shared().next() % kDiveDelaySteps) * kDiveDelayStep + kDiveDelayBase;
    QuestBattle* target = &battle;
    miniBoss->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseIn::create(engine::MoveTo::create(kDiveSeconds, {miniBoss->getPositionX(), kPartyLineY}),
                               kDiveRate),
        landing(battle, attack),
        engine::CallFuncN::create(
            [target](engine::Node* node) { target->setBossExplosion(static_cast<EnemyStates*>(node)); }),
        engine::FadeOut::create(kDiveFadeSeconds)));
}

void fireLaser(QuestBattle& battle, EnemyStates* enemy, EnemyAttack* attack) {
    auto* laser = engine::Sprite::create(kLaser);
    laser->setPosition(enemy->getPosition());
    // Anchored at the middle of its top edge, the beam hangs down from the enemy and widens evenly
    // to both sides.
    laser->setAnchorPoint(engine::Vec2(0.5f, 1));
    const float height = laser->getContentSize().height;
    // A picture 480 high is stretched by 960 / 480 = 2. One without height gets 0 instead of a
    // division by zero.
    const float lengthScale = height > 0 ? kScreenHeight / height : 0;
    laser->setScale(0, lengthScale);
    laser->setBlendFunc(engine::BlendFunc::additive());
    battle.addChild(laser, kLaserZ);

    enemy->runAction(laserMotion());
    laser->runAction(laserMotion());
    // The hit lands after 0.2 + 0.2 = 0.4 s, when the beam is at its widest. Both scale steps
    // repeat lengthScale so that only the width changes.
    laser->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLaserStartDelay),
        engine::EaseOut::create(engine::ScaleTo::create(kWidenSeconds, kWideScale, lengthScale), kWidenRate),
        landing(battle, attack), engine::DelayTime::create(kHoldSeconds),
        engine::EaseOut::create(engine::ScaleTo::create(kNarrowSeconds, 0, lengthScale), kNarrowRate),
        engine::FadeOut::create(kLaserFadeSeconds), RemoveNodeAction::create(laser, true)));
}

}  // namespace

namespace enemy_turn {

float attackDamage(const QuestBattle& battle, const EnemyStates& enemy) {
    const SkillModifierStore& store = battle.skillStore;
    constexpr int side = skill_store::kEnemySide;
    float rate = 1;
    // Rows exist for elements 0 to 9; an enemy of any other element has no skill rates.
    if (enemy.element >= 0 && enemy.element < skill_store::kRows) {
        const size_t row = static_cast<size_t>(enemy.element);
        rate *= skill_store::product(store.attackRate1[side][row]);
        rate *= skill_store::product(store.attackRate2[side][row]);
        for (double factor : store.attackRateExact40[side][row]) rate = static_cast<float>(rate * factor);
        for (double factor : store.attackRateExact41[side][row]) rate = static_cast<float>(rate * factor);
    }
    // Adding 0.5 before the cut rounds to the nearest whole number: 101 at rate 1.5 gives 151.5,
    // hence 152. The turn scaling comes after the rounding, so a scaling of 1.1 gives about 167.2,
    // which is cut to 167 when the attack lands.
    const double base = truncateToInt(static_cast<double>(enemy.getTurnAp()) * rate + 0.5);
    return static_cast<float>(base * battle.getTurnUp_TurnAp());
}

void attackParty(QuestBattle& battle) {
    // Read once before the loop, so the guts and full-HP checks in myStatesDmg see the value from
    // the start of the turn: with 1000 HP and two hits of 600, the second is still judged by 1000,
    // not 400.
    const float partyHp = battle.playerStatus ? battle.playerStatus->hp.get() : 0;
    bool laserSounded = false;
    for (engine::Ref* object : battle.enemies->snapshot()) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (!(enemy->hp > 0)) continue;
        EnemyAttack* attack = EnemyAttack::create(attackDamage(battle, *enemy), enemy->element, partyHp,
                                                  enemy->getPositionX());
        if (enemy->enemyType == enemy_type::kMiniBoss) {
            dive(battle, enemy, attack);
            continue;
        }
        // Sound and screen flash belong to the first laser of the turn only, however many enemies
        // fire; a counter attack goes without the flash.
        if (!laserSounded) {
            laserSounded = true;
            if (battle.sound) battle.sound->Effect(kLaserSound);
            if (!battle.turn.counterAttack) battle.setEnemyBeam_Flash();
        }
        enemy->ChargeRef(0);
        battle.setEnemyBeam(enemy->getPosition());
        fireLaser(battle, enemy, attack);
    }
}

}  // namespace enemy_turn

void QuestBattle::setEnemyAttackDamage_func(EnemyAttack* attack) {
    if (!attack) return;
    myStatesDmg(truncateToInt(attack->damage), attack->element, truncateToInt(attack->partyHp), false);
    setMiddleBossExplosion({attack->x, kPartyLineY});
}
