/*
 * Copies a skill's values into a reference-counted record, which later changes to the skill do not
 * reach, and tells which elements that record applies to.
 */
#include "combat/SkillValue.h"

#include "combat/SkillData.h"
#include "tapcombat/Element_Number.h"

SkillValue* SkillValue::create(double value, double value2, int targetElement, int effect, int column) {
    auto* record = new SkillValue();
    record->value = value;
    record->value2 = value2;
    record->targetElement = targetElement;
    record->effect = effect;
    record->column = column;
    // The caller owns no reference: a record meant to last must be retained, for example by its
    // container.
    record->autorelease();
    return record;
}

SkillValue* SkillValue::create(const SkillData& skill) {
    return create(static_cast<double>(skill.value), static_cast<double>(skill.value2), skill.target_attr, skill.effect,
                  skill.column);
}

bool SkillValue::appliesTo(int element) const { return targetElement == Element_All || targetElement == element; }
