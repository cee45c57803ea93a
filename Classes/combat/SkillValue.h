// One conditional skill inside the skill modifier store's dictionaries: its
// two values, the element it favours (6 = every element), its effect and the
// store column it writes.
#pragma once

#include "engine/base/Ref.h"

class SkillData;

class SkillValue : public engine::Ref {
public:
    // An auto-released record holding the skill's values.
    static SkillValue* create(double value, double value2, int targetElement, int effect, int column);
    // The same from a skill: its values, target element, effect and column.
    static SkillValue* create(const SkillData& skill);

    // Whether the skill favours `element` (its target is every element or that one).
    bool appliesTo(int element) const;

    double value = 0;
    double value2 = 0;
    int targetElement = 0;
    int effect = 0;
    int column = 0;
};
