// The boss skill clock of the tap phase: a charging gauge fills until the
// skill runs, a running skill counts down its effect time until it ends; and
// the end of a run, which undoes what the skill changed.
#include "combat/BossSkillData.h"
#include "combat/BossSkillModifiers.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "quest/QuestBattle.h"

namespace {

// The share of `total` that `elapsed` is; a total of 0 or less is done at once.
float shareOf(float elapsed, float total) { return total > 0 ? elapsed / total : 1; }

// Gauge value and form of a running skill; one without an end shows no gauge.
struct GaugeShown {
    float value;
    int form;
};

GaugeShown runningGauge(const BossSkillData& skill) {
    if (skill.timeValue < 0) return {0, boss_skill_gauge::kNone};
    if (skill.kickEffectType == boss_skill_gauge::kCountdown)
        return {skill.timeValue - skill.effectTime, skill.kickEffectType};
    return {1 - shareOf(skill.effectTime, skill.timeValue), skill.kickEffectType};
}

GaugeShown chargingGauge(const BossSkillData& skill) {
    if (skill.kickEffectType == boss_skill_gauge::kCountdown)
        return {skill.kickTimeValue - skill.chargeTime, skill.kickEffectType};
    return {shareOf(skill.chargeTime, skill.kickTimeValue), skill.kickEffectType};
}

}  // namespace

void QuestBattle::enemySkillTimeCheck(float t) {
    for (engine::Ref* object : enemies->snapshot()) {
        auto* holder = static_cast<EnemyStates*>(object);
        if (!holder->bossSkill || holder->bossSkill->skillDisabled) continue;
        engine::RefPtr<BossSkillData> held = holder->bossSkill;
        BossSkillData& skill = *held;
        if (skill.skillActive) {
            GaugeShown gauge = runningGauge(skill);
            holder->setEnemySkillGeuge_value(gauge.value, false, gauge.form);
            if (skill.timeValue < 0) continue;
            skill.effectTime += t;
            if (skill.effectTime > skill.timeValue) enemySkillFinish(&skill);
        } else if (skill.skillCharging) {
            skill.chargeTime += t;
            GaugeShown gauge = chargingGauge(skill);
            holder->setEnemySkillGeuge_value(gauge.value, true, gauge.form);
            if (!(skill.chargeTime > skill.kickTimeValue)) continue;
            skill.chargeTime = 0;
            skill.effectTime = 0;
            gauge = runningGauge(skill);
            holder->setEnemySkillGeuge_value(gauge.value, false, gauge.form);
            skill.skillActive = true;
            // A skill that fires as soon as it is charged fires now.
            enemySkillCheck(boss_skill_event::kCreatedOrCharged, holder);
        }
    }
}

void QuestBattle::enemySkillFinish(BossSkillData* skill) {
    if (!skill) return;
    engine::RefPtr<BossSkillData> held(skill);
    skill->skillActive = false;
    skill->skillCharging = false;
    skill->effectTime = 0;
    if (skill->count != kBossSkillUnlimited) {
        skill->count -= 1;
        if (skill->count <= 0) skill->skillDisabled = true;
    }
    EnemyStates* owner = skill->owner;
    if (owner) owner->setEnemySkillGeuge_value(0, false, boss_skill_gauge::kNone);

    if (boss_skill_modifiers::isModifierEffect(skill->effect))
        for (EnemyStates* target : boss_skill_modifiers::targets(*this, *skill))
            boss_skill_modifiers::undo(*skill, *target);
    if (skill->effect == boss_skill_effect::kSealMemberSkills) {
        const bool chargeSealed = truncateToInt(skill->value2) == 1;
        for (engine::Ref* object : *skill->affectedCharacters) {
            auto* character = static_cast<CharaSprite*>(object);
            character->setMemberskillDisable(false, false, {});
            if (chargeSealed) character->setMemberskillChargeDisable(false);
        }
        skill->affectedCharacters->removeAllObjects();
    }
}
