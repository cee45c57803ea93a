// A skill record of a party character or a bonus item: how it triggers, what
// it targets, its effect with two values, its running time, its member skill
// charge rate, the skill modifier store column it writes, and its running
// state. The skill engine applies and ends it.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Dictionary;
}

class CharaSprite;

class SkillData : public engine::Node {
public:
    static SkillData* create();
    // A skill from a skill detail record (or an awakening record, which holds
    // the same keys): null unless "timing", "target", "target_attr",
    // "effect", "value", "value2" and "time_value" are all present and each
    // reads as a finite number. The skill is not active.
    static SkillData* createFromDetail(const engine::Dictionary& record);

    void setSkillName(const std::string& text) { name = text; }
    void setSkillText(const std::string& text) { about = text; }
    const std::string& getSkillName() const { return name; }
    const std::string& getSkillText() const { return about; }

    // Whether the skill acts on `element`: its target element is every element or that one.
    bool targetsElement(int element) const;
    // Acts when applied, not at a battle event.
    bool immediate() const { return timing == 0; }

    // 0: acts when applied; otherwise the battle event that fires it.
    int timing = 0;
    int target = 0;
    // 1 to 5 an element, 6 every element, 7 the skill's owner.
    int target_attr = 0;
    int effect = 0;
    float value = 0;
    float value2 = 0;
    // Running time of a member skill in seconds; below 0 no limit.
    float time_value = 0;
    // Gauge percent a member skill gains per second of charging.
    float chargeRate = 0;
    int column = 0;
    float remaining = 0;
    // Running (immediate skills) or armed (triggered skills).
    bool active = false;
    // The skill's effect is being applied: what the effect itself causes
    // (its own damage, say) does not fire the skill again.
    bool applying = false;
    // The character that carries the skill; null for bonus item skills. Not owned.
    CharaSprite* owner = nullptr;

private:
    std::string name;
    std::string about;
};
