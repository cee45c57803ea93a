// Skill effects on time: a slow skill runs the enemy balls and the tap
// phase's clock at its rate (5), a time stop holds the enemy balls and the
// turn clock (6). Both act on every call and time themselves; a screen
// overlay shows them while they run.
#include <algorithm>

#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

// A negative rate would run the clock backwards.
constexpr float kLeastSlowRate = 0;

void startSlow(QuestBattle& battle, SkillData& skill, int) {
    SkillModifierStore& store = battle.skillStore;
    store.skillSlowActive = true;
    store.skillSlowRate = std::max(kLeastSlowRate, skill.value);
    skill.active = true;
    // The skill's clock runs at the slow rate: it lasts time_value seconds.
    skill.remaining = store.skillSlowRate * skill.time_value;
    battle.tapCombat.setSlowEffect(false, skill.time_value);
}

void endSlow(QuestBattle& battle, SkillData&) {
    battle.skillStore.skillSlowActive = false;
    battle.tapCombat.setSlowEffect(true, 0);
}

void startTimeStop(QuestBattle& battle, SkillData& skill, int) {
    battle.skillStore.skillStopActive = true;
    skill.active = true;
    skill.remaining = skill.time_value;
    battle.tapCombat.setSlowEffect(false, 0);
}

void endTimeStop(QuestBattle& battle, SkillData&) {
    battle.skillStore.skillStopActive = false;
    battle.tapCombat.setSlowEffect(true, 0);
}

constexpr Effect kTimeEffects[] = {
    {5, Activation::EveryCall, startSlow, endSlow, nullptr, Afterwards::Runs},
    {6, Activation::EveryCall, startTimeStop, endTimeStop, nullptr, Afterwards::Runs},
};

}  // namespace

std::span<const Effect> timeEffects() { return kTimeEffects; }

}  // namespace skill_effect
