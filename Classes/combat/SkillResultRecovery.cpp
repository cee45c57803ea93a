// Skill effects that restore the party's hit points at once: by the party's
// recovery power with the combo (4) or without it (24), by a fixed amount
// (25), or by a share of the value of the event that fired the skill (27:
// the damage taken or dealt). A value of -1 restores the whole maximum.
#include <algorithm>

#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

constexpr float kWholeMaximum = -1;
constexpr int kLeastRecovery = 1;

void recover(QuestBattle& battle, const SkillData& skill, int amount) {
    MyStates* status = battle.playerStatus;
    if (!status) return;
    if (skill.value == kWholeMaximum) amount = truncateToInt(status->hpMax);
    // Without a minimum a share can come to nothing; that restores nothing.
    if (amount <= 0) return;
    status->restoreHP(static_cast<float>(amount));
    battle.setMyDamageLabel(0, -static_cast<float>(amount));
}

int atLeastOne(double amount) { return std::max(kLeastRecovery, truncateToInt(amount)); }

void byHealPower(QuestBattle& battle, SkillData& skill, int) {
    recover(battle, skill, atLeastOne(static_cast<double>(battle.getHealPower(false)) * skill.value));
}

void byHealPowerWithoutCombo(QuestBattle& battle, SkillData& skill, int) {
    recover(battle, skill, atLeastOne(static_cast<double>(battle.getHealPower(true)) * skill.value));
}

void byValue(QuestBattle& battle, SkillData& skill, int) { recover(battle, skill, atLeastOne(skill.value)); }

void byEventValue(QuestBattle& battle, SkillData& skill, int eventValue) {
    recover(battle, skill, truncateToInt(static_cast<float>(eventValue) * skill.value));
}

constexpr Effect kRecoveryEffects[] = {
    {4, Activation::Frame, byHealPower, nullptr, nullptr, Afterwards::EndsAtOnce},
    {24, Activation::Frame, byHealPowerWithoutCombo, nullptr, nullptr, Afterwards::EndsAtOnce},
    {25, Activation::Frame, byValue, nullptr, nullptr, Afterwards::EndsAtOnce},
    {27, Activation::Frame, byEventValue, nullptr, nullptr, Afterwards::EndsAtOnce},
};

}  // namespace

std::span<const Effect> recoveryEffects() { return kRecoveryEffects; }

}  // namespace skill_effect
