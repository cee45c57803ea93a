// Skill effects that deal damage at once to the enemies the skill's target
// code selects: a share of the owner's attack (0, 43, 44, 45), a fixed
// amount (19), an amount that grows as the party's hit points fall (28, 37)
// and a share of the target's own hit points (35).
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <vector>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "engine/base/Random.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

// Target codes.
constexpr int kEveryEnemy = 2;
constexpr int kOneStageEnemy = 4;
constexpr int kOneMiniBoss = 5;
constexpr int kRandomMiniBoss = 6;
constexpr int kEveryMiniBoss = 7;

constexpr int kGuardBreakEffect = 45;
constexpr double kLeastAmount = 1;
// Damage numbers over a boss show at 0.7 of the screen height.
constexpr float kBossLabelY = 672;
constexpr float kLabelBelowEnemy = 50;
constexpr int kSkillStreak = 2;
// Effect 28: the amount at 1 HP and the part that the HP lost grows.
constexpr double kLowHpGrowth = 90000;
constexpr double kLowHpBase = 10000;

using EnemyList = std::vector<engine::RefPtr<EnemyStates>>;

bool living(const EnemyStates& enemy) { return !enemy.dead && enemy.hp > 0; }

// The list holds references, so an enemy that leaves the battle's array during the hits stays
// valid until the list is gone. Objects that are not EnemyStates are dropped.
EnemyList enemiesOf(const engine::Array& list) {
    EnemyList enemies;
    for (engine::Ref* object : list)
        if (auto* enemy = dynamic_cast<EnemyStates*>(object)) enemies.emplace_back(enemy);
    return enemies;
}

// One target of `first`, else of `fallback`: a living enemy the skill
// targets, preferring one of the owner's element.
EnemyList oneTarget(const SkillData& skill, const EnemyList& first, const EnemyList& fallback) {
    // The fallback list is looked at only when the first has no candidate at all; a candidate of
    // another element in the first list still comes before an element match in the fallback.
    for (const EnemyList* list : {&first, &fallback}) {
        EnemyList candidates;
        for (const engine::RefPtr<EnemyStates>& enemy : *list)
            if (living(*enemy) && skill.targetsElement(enemy->element)) candidates.push_back(enemy);
        if (candidates.empty()) continue;
        // With an owner of element 2 and candidates of elements 1, 3 and 2, the third is taken;
        // without a match the first in list order is.
        for (const engine::RefPtr<EnemyStates>& enemy : candidates)
            if (enemy->element == ownerElement(skill)) return {enemy};
        return {candidates.front()};
    }
    return {};
}

// Translates the target code into a list. Apart from the single-target codes, the lists are not
// filtered by life or element; directDamage makes those tests for each enemy. An unknown code
// yields no targets, so the skill deals nothing.
EnemyList targetsOf(const QuestBattle& battle, const SkillData& skill) {
    const EnemyList stageEnemies = enemiesOf(*battle.enemies);
    const EnemyList miniBosses = enemiesOf(battle.tapCombat.miniBosses());
    switch (skill.target) {
    case kEveryEnemy: {
        EnemyList all = stageEnemies;
        all.insert(all.end(), miniBosses.begin(), miniBosses.end());
        return all;
    }
    case kOneStageEnemy:
        return oneTarget(skill, stageEnemies, miniBosses);
    case kOneMiniBoss:
        return oneTarget(skill, miniBosses, stageEnemies);
    case kRandomMiniBoss:
        // The empty list has to leave first, since the remainder by a size of 0 is undefined.
        if (miniBosses.empty()) return {};
        return {miniBosses[engine::Random::shared().next() % miniBosses.size()]};
    case kEveryMiniBoss:
        return miniBosses;
    default:
        return {};
    }
}

// Enemies held in frameScratch count as already gone; when there is no such array, none do.
bool removedThisFrame(const QuestBattle& battle, const EnemyStates& enemy) {
    return battle.frameScratch && battle.frameScratch->containsObject(&enemy);
}

// (1 - (hp - 1) / hpMax)^3 of the party: near 0 at full hit points, 1 at 1 HP
// (1 too while the party has no maximum).
double lowHpShare(const QuestBattle& battle) {
    const MyStates* status = battle.playerStatus;
    // The negated comparison also catches a maximum that is not a number, and keeps the division
    // below from dividing by 0.
    if (!status || !(status->hpMax > 0)) return 1;
    // Subtracting 1 from the hit points makes the share exactly 1 at 1 HP. With 501 of 1000 it is
    // 1 - 500 / 1000 = 0.5, and its cube is 0.125.
    const double share = 1 - (static_cast<double>(status->hp) - 1) / static_cast<double>(status->hpMax);
    return share * share * share;
}

using Amount = double (*)(const QuestBattle&, const SkillData&, const EnemyStates& target);

double ofAttack(const QuestBattle&, const SkillData& skill, const EnemyStates&) {
    return static_cast<double>(ownerAttack(skill)) * skill.value;
}
double fixed(const QuestBattle&, const SkillData& skill, const EnemyStates&) { return skill.value; }
double growingAsHpFalls(const QuestBattle& battle, const SkillData& skill, const EnemyStates&) {
    return truncateToInt(lowHpShare(battle) * kLowHpGrowth + kLowHpBase) * static_cast<double>(skill.value);
}
// Reads the target's hit points at the moment of its own hit: 8000 left and a value of 0.25 make
// 2000.
double ofTargetHp(const QuestBattle&, const SkillData& skill, const EnemyStates& target) {
    return target.hp * static_cast<double>(skill.value);
}
// Here value is the base amount and value2 the part that grows, not a multiplier: 500 and 2000 at
// a share of 0.125 give 750.
double growingByValues(const QuestBattle& battle, const SkillData& skill, const EnemyStates&) {
    return truncateToInt(lowHpShare(battle) * skill.value2 + skill.value);
}
// While a slow skill runs, value2 replaces value as the multiplier; the two are not combined.
double ofAttackWhileSlowed(const QuestBattle& battle, const SkillData& skill, const EnemyStates&) {
    return static_cast<double>(ownerAttack(skill)) * (battle.skillStore.skillSlowActive ? skill.value2 : skill.value);
}
double ofAttackWhileStopped(const QuestBattle& battle, const SkillData& skill, const EnemyStates&) {
    return static_cast<double>(ownerAttack(skill)) * (battle.skillStore.skillStopActive ? skill.value2 : skill.value);
}

// Converting a double beyond the float range is undefined, so the amount is clamped first.
float saturatedFloat(double value) { return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX))); }

uint64_t dealtCount(double damage) {
    // The largest 64-bit count has no exact double and rounds up to 2^64. The test below therefore
    // uses >=, since casting 2^64 itself would not fit.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<uint64_t>::max());
    // Zero, negative and not-a-number damage all count as 0.
    if (!(damage > 0)) return 0;
    return damage >= kLimit ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(damage);
}

// The formula is a template argument, so each one becomes a plain function that fits the effect
// table. All of them share this loop and differ only in the amount.
template <Amount amount>
void directDamage(QuestBattle& battle, SkillData& skill, int) {
    CharaSprite* owner = skill.owner;
    // The owner supplies the attack element and collects the damage total, so without one nothing
    // is dealt.
    if (!owner) return;
    const bool guardBreak = skill.effect == kGuardBreakEffect;
    for (const engine::RefPtr<EnemyStates>& held : targetsOf(battle, skill)) {
        EnemyStates* enemy = held.get();
        // The targets were chosen before the first hit, so each is tested again just before its
        // own; one that has died or been removed meanwhile is passed over.
        if (removedThisFrame(battle, *enemy) || !living(*enemy) || !skill.targetsElement(enemy->element)) continue;
        // Every hit asks for at least 1, even when the owner's attack or the value is 0.
        const double damage = std::max(kLeastAmount, amount(battle, skill, *enemy));
        const float labelY =
            enemy->enemyType == enemy_type::kBoss ? kBossLabelY : enemy->getPositionY() - kLabelBelowEnemy;
        if (guardBreak) battle.setGuardBreakExplosion(enemy->getPosition(), enemy->element);
        const double dealt =
            battle.atkEnemyDmg(enemy, owner->element, saturatedFloat(damage), labelY, false, false, guardBreak);
        const uint64_t count = dealtCount(dealt);
        // The total stops at its maximum instead of wrapping round to a small number: with room
        // for 5 left, a hit of 8 adds 5.
        const uint64_t room = std::numeric_limits<uint64_t>::max() - owner->damageDealt;
        owner->damageDealt += std::min(count, room);
        battle.setSpeedHitEffect(owner->getPosition(), enemy->getPosition(), kSkillStreak, owner->element);
    }
}

// Damage is final, so no entry has an undo. Effect 45 shares the formula of effect 0; its guard
// break comes from the effect number tested in directDamage.
constexpr Effect kDamageEffects[] = {
    {0, Activation::Frame, directDamage<ofAttack>, nullptr, nullptr, Afterwards::EndsAtOnceAfterDamage},
    {19, Activation::Frame, directDamage<fixed>, nullptr, nullptr, Afterwards::EndsAtOnceAfterDamage},
    {28, Activation::Frame, directDamage<growingAsHpFalls>, nullptr, nullptr, Afterwards::EndsAtOnceAfterDamage},
    {35, Activation::Frame, directDamage<ofTargetHp>, nullptr, nullptr, Afterwards::EndsAtOnceAfterDamage},
    {37, Activation::Frame, directDamage<growingByValues>, nullptr, nullptr, Afterwards::EndsAtOnceAfterDamage},
    {43, Activation::Frame, directDamage<ofAttackWhileSlowed>, nullptr, nullptr, Afterwards::EndsAtOnceAfterDamage},
    {44, Activation::Frame, directDamage<ofAttackWhileStopped>, nullptr, nullptr, Afterwards::EndsAtOnceAfterDamage},
    {kGuardBreakEffect, Activation::Frame, directDamage<ofAttack>, nullptr, nullptr,
     Afterwards::EndsAtOnceAfterDamage},
};

}  // namespace

std::span<const Effect> damageEffects() { return kDamageEffects; }

}  // namespace skill_effect
