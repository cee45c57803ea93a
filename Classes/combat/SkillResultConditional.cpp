// Skill effects that hold a record in one of the store's dictionaries, keyed
// by the skill's condition, column and target element: attack from a combo
// count on (11), attack under a condition (42), attack and recovery (47), a
// bonus on the count of completed chains (48), attack when a set of elements
// is charged (49). A second skill with the same key updates the record.
#include <string>

#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "combat/SkillValue.h"
#include "engine/base/FormattedText.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

using namespace skill_store;
using engine::formattedText;

constexpr int kComboAttackEffect = 11;

// How a second skill of the same key changes the record, and how its end undoes that.
enum class Update {
    // The second value: the awakening share added, else replaced; at the end
    // the awakening share comes off, any other record goes.
    SecondValue,
    // Both values, likewise.
    BothValues,
    // Both values replaced, the first cut to a whole number; at the end the record goes.
    ElementSet,
};

struct Record {
    int effect;
    engine::Dictionary& (*dictionary)(SkillModifierStore&);
    std::string (*key)(const SkillData&);
    Update update;
};

engine::Dictionary& comboValues(SkillModifierStore& store) { return *store.comboSkillValues; }
engine::Dictionary& conditionalValues(SkillModifierStore& store) { return *store.conditionalSkillValues; }

std::string conditionKey(const SkillData& skill) {
    return formattedText("%d%02d%02d", truncateToInt(skill.value), skill.column, skill.target_attr);
}
std::string attackAndRecoveryKey(const SkillData& skill) {
    return formattedText("1_%02d%02d", skill.column, skill.target_attr);
}
std::string chainBonusKey(const SkillData& skill) {
    return formattedText("%d_%02d%02d", kEffectChainBonus, skill.column, skill.target_attr);
}
std::string elementSetKey(const SkillData& skill) { return formattedText("%d_%02d", kEffectElementSet, skill.column); }

constexpr Record kRecords[] = {
    {kComboAttackEffect, comboValues, conditionKey, Update::SecondValue},
    {kEffectConditionalAttack, conditionalValues, conditionKey, Update::SecondValue},
    {kEffectAttackAndRecovery, conditionalValues, attackAndRecoveryKey, Update::BothValues},
    {kEffectChainBonus, conditionalValues, chainBonusKey, Update::BothValues},
    {kEffectElementSet, conditionalValues, elementSetKey, Update::ElementSet},
};

const Record& recordOf(int effect) {
    for (const Record& record : kRecords)
        if (record.effect == effect) return record;
    return kRecords[0];
}

void update(SkillValue& entry, const SkillData& skill, Update rule) {
    const bool awakening = skill.column == kAwakeningColumn;
    switch (rule) {
    case Update::SecondValue:
        entry.value2 = awakening ? entry.value2 + (skill.value2 - 1.0) : skill.value2;
        break;
    case Update::BothValues:
        entry.value = awakening ? entry.value + (skill.value - 1.0) : skill.value;
        entry.value2 = awakening ? entry.value2 + (skill.value2 - 1.0) : skill.value2;
        break;
    case Update::ElementSet:
        entry.value = truncateToInt(skill.value);
        entry.value2 = skill.value2;
        break;
    }
}

void applyRecord(QuestBattle& battle, SkillData& skill, int) {
    const Record& record = recordOf(skill.effect);
    engine::Dictionary& values = record.dictionary(battle.skillStore);
    const std::string key = record.key(skill);
    if (auto* entry = values.get<SkillValue>(key)) update(*entry, skill, record.update);
    else values.setObject(SkillValue::create(skill), key);
}

void undoRecord(QuestBattle& battle, SkillData& skill) {
    const Record& record = recordOf(skill.effect);
    engine::Dictionary& values = record.dictionary(battle.skillStore);
    const std::string key = record.key(skill);
    auto* entry = values.get<SkillValue>(key);
    if (!entry) return;
    if (skill.column != kAwakeningColumn || record.update == Update::ElementSet) {
        values.removeObjectForKey(key);
        return;
    }
    if (record.update == Update::BothValues) entry->value -= skill.value - 1.0;
    entry->value2 -= skill.value2 - 1.0;
}

constexpr Effect kConditionalEffects[] = {
    {kComboAttackEffect, Activation::Frame, applyRecord, undoRecord, nullptr, Afterwards::Runs},
    {kEffectConditionalAttack, Activation::Frame, applyRecord, undoRecord, nullptr, Afterwards::Runs},
    {kEffectAttackAndRecovery, Activation::Frame, applyRecord, undoRecord, nullptr, Afterwards::Runs},
    {kEffectChainBonus, Activation::Frame, applyRecord, undoRecord, nullptr, Afterwards::Runs},
    {kEffectElementSet, Activation::Frame, applyRecord, undoRecord, nullptr, Afterwards::Runs},
};

}  // namespace

std::span<const Effect> conditionalEffects() { return kConditionalEffects; }

}  // namespace skill_effect
