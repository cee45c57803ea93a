/*
 * Turns a boss skill into a single entry of a target enemy's rate or addend arrays, and resets it
 * again. Callers pick the enemies with targets; apply and undo then share write, which chooses the
 * array by effect and the slot by owner. A slot is overwritten, not accumulated, so applying a
 * skill twice equals applying it once, and two skills with the same owner and effect share one
 * slot.
 */
#include "combat/BossSkillModifiers.h"

#include <algorithm>

#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "quest/QuestBattle.h"

namespace boss_skill_modifiers {

namespace {

// The clamp keeps the index inside the arrays. The owner is dereferenced here, so apply and undo
// need a skill that has one.
int columnOf(const BossSkillData& skill) {
    return std::clamp(skill.owner->positionIndex, 0, kEnemySkillSourceCount - 1);
}

// Writes the skill's entry: `rate` to a multiplier, `add` to an addend.
void write(const BossSkillData& skill, EnemyStates& target, float rate, int add) {
    const int column = columnOf(skill);
    switch (skill.effect) {
        case boss_skill_effect::kAttackRate:
            target.attackRates[column] = rate;
            break;
        case boss_skill_effect::kAttackAdd:
            target.attackAdds[column] = add;
            break;
        case boss_skill_effect::kDefenceRate:
            target.defenceRates[column] = rate;
            break;
        case boss_skill_effect::kDefenceAdd:
            target.defenceAdds[column] = add;
            break;
        default:
            break;
    }
}

}  // namespace

bool isModifierEffect(int effect) {
    return effect >= boss_skill_effect::kAttackRate && effect <= boss_skill_effect::kDefenceAdd;
}

std::vector<EnemyStates*> targets(const QuestBattle& battle, const BossSkillData& skill) {
    std::vector<EnemyStates*> selected;
    if (!skill.owner || skill.targetType < boss_skill_target::kOwner ||
        skill.targetType > boss_skill_target::kNeighbours)
        return selected;
    // The target array tests life only for the all-enemies types, so owner and neighbours are
    // tested here.
    for (EnemyStates* enemy : battle.getEnemySkillTargetEnemyArray(&skill))
        if (!enemy->dead && enemy->hp > 0 && skill.targetsElement(enemy->element)) selected.push_back(enemy);
    return selected;
}

void apply(const BossSkillData& skill, EnemyStates& target) {
    write(skill, target, skill.value, truncateToInt(skill.value));
}

void undo(const BossSkillData& skill, EnemyStates& target) { write(skill, target, 1, 0); }

}  // namespace boss_skill_modifiers
