// Ending a skill (skillFinish): it stops running and its owner stops
// blinking, its effect is undone, the charge multiplier of its column goes
// back for every member, and the powers are worked out again.
#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kChargeRateEffect = 30;
constexpr int kAnyColumn = -1;

// The awakening column adds its charge multipliers up, so only the skill
// that added one (effect 30) takes it off again; any other column simply
// returns to 1.
bool undoesChargeRate(const SkillData& skill) {
    return skill.column != CharaSprite::kAwakeningColumn || skill.effect == kChargeRateEffect;
}

}  // namespace

void QuestBattle::skillFinish(SkillData* skill) {
    if (!skill) return;
    engine::RefPtr<SkillData> held(skill);
    skill->active = false;
    skill->remaining = 0;
    if (skill->owner) skill->owner->endSkillFlash();
    if (const skill_effect::Effect* effect = skill_effect::effectOf(skill->effect); effect && effect->undo)
        effect->undo(*this, *skill);
    if (undoesChargeRate(*skill))
        for (engine::Ref* member : partyMembers->snapshot())
            static_cast<CharaSprite*>(member)->unsetSkillChargeXi(skill->column, skill->value);
    reLoadAllPower();
}

void QuestBattle::skillFinishType(int effect, int column) {
    for (engine::Array* list : {passiveSkills.get(), memberSkills.get()})
        for (engine::Ref* object : list->snapshot()) {
            auto* skill = static_cast<SkillData*>(object);
            if (skill->effect == effect && (column == kAnyColumn || skill->column == column)) skillFinish(skill);
        }
}
