// The boss skills that change enemies' turn attack and defence (effects 3 to
// 6): each writes the multiplier or addend of its owner's position index.
#pragma once

#include <vector>

class BossSkillData;
class EnemyStates;
class QuestBattle;

namespace boss_skill_modifiers {

bool isModifierEffect(int effect);
// The enemies a modifier skill acts on: only the owner, every enemy or the
// neighbours (target types 0 to 2) select them; each must be alive and pass
// the element filter. Empty without an owner, whose column the skill writes.
std::vector<EnemyStates*> targets(const QuestBattle& battle, const BossSkillData& skill);
// The skill's multiplier or addend in its owner's column of `target`.
void apply(const BossSkillData& skill, EnemyStates& target);
// That entry back to 1 (multipliers) or 0 (addends).
void undo(const BossSkillData& skill, EnemyStates& target);

}  // namespace boss_skill_modifiers
