// Poison (skill effect 8): each column holds one poison of a damage and an
// interval; while it lasts every living stage enemy wears the poison smoke
// and takes the damage once per interval of the tap phase's timer. Poison
// has no time limit: the next stage start ends it.
#include <algorithm>

#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "quest/QuestBattle.h"

namespace {

// Poison damage carries no element and is fixed, at least 1 a tick.
constexpr int kPoisonElement = 0;
constexpr int kLeastPoisonDamage = 1;
constexpr int kPoisonPuffs = 8;
constexpr float kPoisonPuffPeriod = 0.125f;
constexpr float kNoTimeLimit = -1;

bool isLiving(const EnemyStates& enemy) { return !enemy.dead && enemy.hp > 0; }

void poisonLivingEnemies(QuestBattle& battle) {
    for (engine::Ref* object : battle.enemies->snapshot()) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (!isLiving(*enemy)) continue;
        battle.setPoisonEffect(enemy, kPoisonPuffs, kPoisonPuffPeriod);
        enemy->poisoned = true;
    }
}

// One tick per column whose interval ran out; true when an enemy was hit.
bool poisonTick(QuestBattle& battle, float t) {
    bool hit = false;
    for (skill_store::PoisonSlot& slot : battle.skillStore.poisonSlots) {
        if (slot.damage == 0) continue;
        slot.timer += t;
        if (!(slot.timer > slot.interval)) continue;
        const float damage = static_cast<float>(std::max(kLeastPoisonDamage, truncateToInt(slot.damage)));
        for (engine::Ref* object : battle.enemies->snapshot()) {
            auto* enemy = static_cast<EnemyStates*>(object);
            if (!isLiving(*enemy)) continue;
            battle.atkEnemyDmg(enemy, kPoisonElement, damage, enemy->getPositionY(), true, false, false);
            hit = true;
        }
        slot.timer -= slot.interval;
    }
    return hit;
}

}  // namespace

namespace skill_effect {

namespace {

void startPoison(QuestBattle& battle, SkillData& skill, int) {
    if (!skill_store::validColumn(skill.column)) return;
    battle.skillStore.poisonSlots[static_cast<size_t>(skill.column)] = {
        static_cast<float>(static_cast<double>(ownerAttack(skill)) * skill.value), skill.value2, 0};
    poisonLivingEnemies(battle);
    skill.time_value = kNoTimeLimit;
    skill.active = true;
    skill.remaining = 0;
}

void endPoison(QuestBattle& battle, SkillData& skill) {
    if (skill_store::validColumn(skill.column)) battle.skillStore.poisonSlots[static_cast<size_t>(skill.column)].damage = 0;
    for (engine::Ref* object : *battle.enemies) static_cast<EnemyStates*>(object)->poisoned = false;
}

constexpr Effect kPoisonEffects[] = {
    {8, Activation::WhileInactive, startPoison, endPoison, nullptr, Afterwards::Runs},
};

}  // namespace

std::span<const Effect> poisonEffects() { return kPoisonEffects; }

}  // namespace skill_effect

void QuestBattle::poisonStep(float t) {
    if (turn.attackActive || turn.attackStopActive || phase.miniBossStage) return;
    if (!poisonTick(*this, t)) return;
    poisonLivingEnemies(*this);
    judgeEnemyAllDeath();
}
