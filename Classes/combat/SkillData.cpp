/*
 * Turns a skill detail record into a SkillData and answers which elements a skill acts on. All
 * seven numbers are read before the object is made, so an unusable record leaves no half-filled
 * skill. Name, text, column and owner stay unset here; attach in SkillBuilding.cpp fills them in
 * before skillResult runs.
 */
#include "combat/SkillData.h"

#include <optional>

#include "host/MasterDataLookup.h"
#include "tapcombat/Element_Number.h"

SkillData* SkillData::create() { return engine::createWithInit<SkillData>(); }

SkillData* SkillData::createFromDetail(const engine::Dictionary& record) {
    const std::optional<int> timing = host::integerIn(&record, "timing");
    const std::optional<int> target = host::integerIn(&record, "target");
    const std::optional<int> targetElement = host::integerIn(&record, "target_attr");
    const std::optional<int> effect = host::integerIn(&record, "effect");
    const std::optional<float> value = host::decimalIn(&record, "value");
    const std::optional<float> value2 = host::decimalIn(&record, "value2");
    const std::optional<int> timeValue = host::integerIn(&record, "time_value");
    // Tests presence, not value: a timing of 0 passes.
    if (!timing || !target || !targetElement || !effect || !value || !value2 || !timeValue) return nullptr;

    SkillData* skill = create();
    skill->timing = *timing;
    skill->target = *target;
    skill->target_attr = *targetElement;
    skill->effect = *effect;
    skill->value = *value;
    skill->value2 = *value2;
    skill->time_value = static_cast<float>(*timeValue);
    return skill;
}

// Relies on attach having replaced a target_attr of 0 with the owner's element.
bool SkillData::targetsElement(int element) const { return target_attr == Element_All || target_attr == element; }
