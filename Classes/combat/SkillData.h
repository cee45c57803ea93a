// A skill record of a party character or a bonus item: how it triggers, what
// it targets, its effect with two values, its running time, its member skill
// charge rate, the skill modifier store column it writes, and its running
// state. The skill engine applies and ends it.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class CharaSprite;

class SkillData : public engine::Node {
public:
    static SkillData* create();

    void setSkillName(const std::string& text) { name = text; }
    void setSkillText(const std::string& text) { about = text; }
    const std::string& getSkillName() const { return name; }
    const std::string& getSkillText() const { return about; }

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
    // The character that carries the skill; null for bonus item skills. Not owned.
    CharaSprite* owner = nullptr;

private:
    std::string name;
    std::string about;
};
