// Applying a skill (skillResult): the effect table's activation rule, the
// effect's own step, the display it refreshes on every call, then the common
// ending: a skill that is not active starts running (an immediate skill) or
// is armed (a triggered one). One-shot immediate skills then end at once.
#include "combat/SkillEffects.h"

#include <array>
#include <initializer_list>

#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

void nothing(QuestBattle&, SkillData&, int) {}

constexpr Effect kInertEffects[] = {
    {7, Activation::Inert, nothing, nullptr, nullptr, Afterwards::Runs},
    {12, Activation::Inert, nothing, nullptr, nullptr, Afterwards::Runs},
    {15, Activation::Inert, nothing, nullptr, nullptr, Afterwards::Runs},
};

// The table stores pointers into the groups' own arrays, so those arrays must have static storage.
// Kinds that no group lists stay null, and if two groups listed the same kind, the later one would
// win.
std::array<const Effect*, kCount> buildTable() {
    std::array<const Effect*, kCount> table{};
    for (std::span<const Effect> group : {rateEffects(), slotEffects(), conditionalEffects(), damageEffects(), recoveryEffects(), chargeEffects(),
                                          fieldEffects(), timeEffects(), poisonEffects(),
                                          std::span<const Effect>(kInertEffects)})
        for (const Effect& effect : group)
            if (effect.kind >= 0 && effect.kind < kCount) table[static_cast<size_t>(effect.kind)] = &effect;
    return table;
}

bool acts(Activation activation, const SkillData& skill) {
    switch (activation) {
    case Activation::Frame:
    case Activation::FrameOrNothing:
        // An immediate skill acts while it is not active, a triggered one only once it is armed.
        // The first call for a triggered skill therefore just arms it, and the next call acts.
        return skill.immediate() != skill.active;
    case Activation::EveryCall:
        return true;
    case Activation::WhileInactive:
        return !skill.active;
    case Activation::Inert:
        return false;
    }
    return false;
}

}  // namespace

const Effect* effectOf(int kind) {
    static const std::array<const Effect*, kCount> table = buildTable();
    if (kind < 0 || kind >= kCount) return nullptr;
    return table[static_cast<size_t>(kind)];
}

int ownerAttack(const SkillData& skill) { return skill.owner ? skill.owner->attackValue.get() : 0; }

int ownerElement(const SkillData& skill) { return skill.owner ? skill.owner->element : 0; }

}  // namespace skill_effect

void QuestBattle::skillResult(SkillData* skill, int value) {
    using namespace skill_effect;
    // The applying flag stops a skill from being applied again from within its own effect step.
    if (!skill || skill->applying) return;
    const Effect* effect = effectOf(skill->effect);
    if (!effect || effect->activation == Activation::Inert) return;
    const bool acting = acts(effect->activation, *skill);
    // A Frame skill that does not act still goes on to the refresh and the arming below; a
    // FrameOrNothing skill leaves here unchanged.
    if (!acting && effect->activation == Activation::FrameOrNothing) return;

    engine::RefPtr<SkillData> held(skill);
    skill->applying = true;
    if (acting) effect->apply(*this, *skill, value);
    if (effect->everyCall) effect->everyCall(*this, *skill);
    // An effect that set active itself, as poison does, keeps the remaining time it chose. A
    // triggered skill that is already armed does not have its time restarted either.
    if (!skill->active) {
        skill->active = true;
        skill->remaining = skill->time_value;
    }
    skill->applying = false;

    // Uses the value of acting taken before active changed, so the call that merely arms a
    // triggered skill does not end it.
    if (!acting || effect->afterwards == Afterwards::Runs) return;
    if (skill->immediate()) skillFinish(skill);
    // Enemy deaths are judged once, after every target has been hit and the skill has finished.
    if (effect->afterwards == Afterwards::EndsAtOnceAfterDamage) judgeEnemyAllDeath();
}
