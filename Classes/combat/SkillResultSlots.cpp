// Skill effects that write one slot of the store per column: guts (10),
// rapid-fire damage (13), the tap effect's size (17), the attack boost (18),
// shields (20), the counter rate (21), member skill time extension (29) and
// rapid-fire speed and rate (46).
#include <numeric>

#include "combat/CharaSprite.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

using namespace skill_store;

// A shield lane outside -1 (every lane) to 2.
constexpr int kShieldLaneError = 303;
// The lane bounds are floats because a shield skill carries its lane in the float skill.value.
constexpr float kEveryLane = -1;
constexpr float kLastLane = kShieldLanes - 1;
// Shared by the table and by applyCounterRate, which ends running skills by this number; the two
// must agree.
constexpr int kCounterRateEffect = 21;
constexpr float kNoCounterRate = -1;

// Callers check validColumn first: a negative column would wrap to a huge index here.
size_t slot(const SkillData& skill) { return static_cast<size_t>(skill.column); }

void applyGuts(QuestBattle& battle, SkillData& skill, int) {
    if (!validColumn(skill.column)) return;
    writeRated(battle.skillStore.gutsThreshold[slot(skill)], skill.column, skill.value);
}

void undoGuts(QuestBattle& battle, SkillData& skill) {
    if (validColumn(skill.column) && skill.column != kAwakeningColumn) battle.skillStore.gutsThreshold[slot(skill)] = 0;
}

void applyRapidFireDamage(QuestBattle& battle, SkillData& skill, int) {
    if (!validColumn(skill.column)) return;
    writeRated(battle.skillStore.balkanDamageRate[slot(skill)], skill.column, skill.value);
}

void undoRapidFireDamage(QuestBattle& battle, SkillData& skill) {
    if (!validColumn(skill.column)) return;
    restoreRated(battle.skillStore.balkanDamageRate[slot(skill)], skill.column, skill.value, 1.0f);
}

// Awakening skills add up, while those of other columns compete for the largest: bonuses of 10 and
// 20 add 30 to the sum in the awakening column, but leave 20 as the largest elsewhere. No column
// check is needed, as nothing is indexed by it.
void applyTapEffectBonus(QuestBattle& battle, SkillData& skill, int) {
    SkillModifierStore& store = battle.skillStore;
    const int bonus = truncateToInt(skill.value);
    if (skill.column == kAwakeningColumn) store.tapEffectBonusSum5 += bonus;
    else if (skill.value > static_cast<float>(store.tapEffectBonusLargest)) store.tapEffectBonusLargest = bonus;
}

void undoTapEffectBonus(QuestBattle& battle, SkillData& skill) {
    SkillModifierStore& store = battle.skillStore;
    // Takes off the same truncated amount that was added: 10.7 put in 10, so 10 comes out and the
    // sum shows no drift.
    if (skill.column == kAwakeningColumn) store.tapEffectBonusSum5 -= truncateToInt(skill.value);
    else store.tapEffectBonusLargest = 0;
}

void applyAttackBoost(QuestBattle& battle, SkillData& skill, int) {
    SkillModifierStore& store = battle.skillStore;
    store.attackBoostOn = true;
    // Only a larger value replaces the rate: 1.5 arriving while 2 is held leaves 2. At the resting
    // rate of 1, a value of 1 or less sets the flag alone.
    if (skill.value > store.attackBoostRate) store.attackBoostRate = skill.value;
    battle.reLoadAllPower();
}

void undoAttackBoost(QuestBattle& battle, SkillData&) {
    battle.skillStore.attackBoostOn = false;
    battle.skillStore.attackBoostRate = 1;
}

// Tests the float before it is truncated, so 2.5 is refused rather than taken as lane 2. A NaN
// fails both comparisons and is refused too.
bool validLane(float lane) { return lane >= kEveryLane && lane <= kLastLane; }

// Raises and drops shields alike. The flags are kept by element row, column and lane: value 1
// touches lane 1 of each selected row, value -1 fills all its lanes. The lane is checked here as
// well because undoShield calls this without a check of its own.
void setShieldFlags(QuestBattle& battle, const SkillData& skill, bool up) {
    if (!validColumn(skill.column) || !validLane(skill.value)) return;
    const int lane = truncateToInt(skill.value);
    forEachRow(skill.target_attr, [&](size_t row) {
        auto& lanes = battle.skillStore.shieldFlags[row][slot(skill)];
        if (lane < 0) lanes.fill(up);
        else lanes[static_cast<size_t>(lane)] = up;
    });
}

void applyShield(QuestBattle& battle, SkillData& skill, int) {
    if (!validLane(skill.value)) {
        QuestBattle::ErrC(kShieldLaneError);
        return;
    }
    setShieldFlags(battle, skill, true);
}

// Has to run after the flags are written, since setShieldEnable rebuilds the whole display from
// them. A lane stays lit while any column still holds it, so ending one shield does not hide
// another's.
void showShields(QuestBattle& battle, SkillData&) { battle.setShieldEnable(); }

void undoShield(QuestBattle& battle, SkillData& skill) {
    setShieldFlags(battle, skill, false);
    battle.setShieldEnable();
}

// A new counter skill replaces the column's running one, itself included:
// the common ending then starts it afresh.
void applyCounterRate(QuestBattle& battle, SkillData& skill, int) {
    if (!validColumn(skill.column)) return;
    // Must come before the write below: ending the running skill goes through undoCounterRate,
    // which puts -1 in this column and would wipe out a rate already written.
    battle.skillFinishType(kCounterRateEffect, skill.column);
    if (skill.owner) skill.owner->startSkillFlash();
    battle.skillStore.counterRate[slot(skill)] = skill.value;
}

void undoCounterRate(QuestBattle& battle, SkillData& skill) {
    if (validColumn(skill.column)) battle.skillStore.counterRate[slot(skill)] = kNoCounterRate;
}

// Adds up all columns afresh, so it must follow each change of an entry. The 0.0f start keeps the
// sum in float; an int 0 would cut off the fractions at every step.
void sumTimeExtension(SkillModifierStore& store) {
    store.skillTimeExtensionSum =
        std::accumulate(store.skillTimeExtension.begin(), store.skillTimeExtension.end(), 0.0f);
}

void applyTimeExtension(QuestBattle& battle, SkillData& skill, int) {
    if (!validColumn(skill.column)) return;
    float& entry = battle.skillStore.skillTimeExtension[slot(skill)];
    // From an empty entry, extensions of 2 and then 3 give 5 in the awakening column but 3 in
    // another, where the later skill replaces the earlier.
    entry = skill.column == kAwakeningColumn ? entry + skill.value : skill.value;
    sumTimeExtension(battle.skillStore);
}

void undoTimeExtension(QuestBattle& battle, SkillData& skill) {
    if (!validColumn(skill.column)) return;
    float& entry = battle.skillStore.skillTimeExtension[slot(skill)];
    // Mirrors the apply: the awakening column gives back only this skill's share and keeps the
    // others', while any other column held a single value and goes to 0.
    entry = skill.column == kAwakeningColumn ? entry - skill.value : 0;
    sumTimeExtension(battle.skillStore);
}

// Needs both of the skill's values: the first goes to the speed, the second to the rate, each by
// the same write rule.
void applyRapidFireRates(QuestBattle& battle, SkillData& skill, int) {
    if (!validColumn(skill.column)) return;
    BalkanRate& rates = battle.skillStore.balkanRates[slot(skill)];
    writeRated(rates.speed, skill.column, skill.value);
    writeRated(rates.rate, skill.column, skill.value2);
}

void undoRapidFireRates(QuestBattle& battle, SkillData& skill) {
    if (validColumn(skill.column) && skill.column != kAwakeningColumn)
        battle.skillStore.balkanRates[slot(skill)] = BalkanRate{};
}

// Only shields have a separate display step, the fifth entry; the other effects leave it null.
constexpr Effect kSlotEffects[] = {
    {10, Activation::Frame, applyGuts, undoGuts, nullptr, Afterwards::Runs},
    {13, Activation::WhileInactive, applyRapidFireDamage, undoRapidFireDamage, nullptr, Afterwards::Runs},
    {17, Activation::Frame, applyTapEffectBonus, undoTapEffectBonus, nullptr, Afterwards::Runs},
    {18, Activation::Frame, applyAttackBoost, undoAttackBoost, nullptr, Afterwards::Runs},
    {20, Activation::Frame, applyShield, undoShield, showShields, Afterwards::Runs},
    {kCounterRateEffect, Activation::Frame, applyCounterRate, undoCounterRate, nullptr, Afterwards::Runs},
    {29, Activation::Frame, applyTimeExtension, undoTimeExtension, nullptr, Afterwards::Runs},
    {46, Activation::Frame, applyRapidFireRates, undoRapidFireRates, nullptr, Afterwards::Runs},
};

}  // namespace

std::span<const Effect> slotEffects() { return kSlotEffects; }

}  // namespace skill_effect
