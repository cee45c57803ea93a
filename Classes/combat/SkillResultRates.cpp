// Skill effects that write the store's multiplier tables by element row: the
// party's and the enemies' attack rates (1, 2, 40, 41), the hit-point
// maximum (9), damage cuts (14, 23), the enemies' defence (16) and attack at
// full hit points (22). Each writes the rows its target element selects in
// its own column by the store write rule, and its end restores them.
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

using namespace skill_store;

// An attack rate aimed at the side it does not belong to.
constexpr int kMisdirectedRateError = 301;
// sideOf gives 0 or 1, so -1 matches neither and effects 40 and 41 take both sides without the
// error dialog.
constexpr int kNoMisdirectedSide = -1;
// Used by the table below and by setSkillDefDownEffects, which picks the running skills to mark by
// this number.
constexpr int kDefenceDownEffect = 16;
constexpr int kDefenceDownMarksOfMemberSkills = 3;

// An invalid column leaves the table untouched. The check has to come before the cast, because a
// negative column turned into size_t would index far outside the row.
template <class T>
void writeRows(Rows<T>& table, const SkillData& skill) {
    if (!validColumn(skill.column)) return;
    const auto column = static_cast<size_t>(skill.column);
    forEachRow(skill.target_attr, [&](size_t row) { writeRated(table[row][column], skill.column, skill.value); });
}

// Finds its cells from the skill's column and target element and passes its value on, so these
// three must be the same at the end as they were at the write. The 1 handed over is the neutral
// factor of a multiplier.
template <class T>
void restoreRows(Rows<T>& table, const SkillData& skill) {
    if (!validColumn(skill.column)) return;
    const auto column = static_cast<size_t>(skill.column);
    forEachRow(skill.target_attr,
               [&](size_t row) { restoreRated(table[row][column], skill.column, skill.value, T(1)); });
}

// Aimed at the enemies (targets 2, 4 and 5): side 1; else the party, side 0.
int sideOf(const SkillData& skill) {
    const int target = skill.target;
    return target == 2 || target == 4 || target == 5 ? kEnemySide : kPartySide;
}

// Attack rates, with the side that raises the error dialog and still writes.
template <auto table, int misdirectedSide>
void applyAttackRate(QuestBattle& battle, SkillData& skill, int) {
    const int side = sideOf(skill);
    // Effect 1 has the party as its misdirected side: target 4 gives side 1 and writes silently,
    // while target 1 gives side 0 and raises error 301 before the write. Effect 2 is the mirror
    // image.
    if (side == misdirectedSide) QuestBattle::ErrC(kMisdirectedRateError);
    writeRows((battle.skillStore.*table)[static_cast<size_t>(side)], skill);
    // Comes after the write, so that powers worked out from the store see the new rate.
    battle.reLoadAllPower();
}

template <auto table>
void undoAttackRate(QuestBattle& battle, SkillData& skill) {
    for (auto& side : battle.skillStore.*table) restoreRows(side, skill);
}

void applyHpMaxRate(QuestBattle& battle, SkillData& skill, int) {
    writeRows(battle.skillStore.hpMaxRate, skill);
    battle.MyHPMAXRef();
}

// As in the apply step, the refresh follows the table change; called first, it would still see the
// old maximum rate.
void undoHpMaxRate(QuestBattle& battle, SkillData& skill) {
    restoreRows(battle.skillStore.hpMaxRate, skill);
    battle.MyHPMAXRef();
}

// Each selected row's cut line gets one call with false here and one with true from undoDamageCut.
// The two must stay paired, since the lines are held per column.
void applyDamageCut(QuestBattle& battle, SkillData& skill, int) {
    writeRows(battle.skillStore.damageCutRate, skill);
    forEachRow(skill.target_attr, [&](size_t row) { battle.setDamageCutEffect(static_cast<int>(row), false); });
}

void undoDamageCut(QuestBattle& battle, SkillData& skill) {
    restoreRows(battle.skillStore.damageCutRate, skill);
    forEachRow(skill.target_attr, [&](size_t row) { battle.setDamageCutEffect(static_cast<int>(row), true); });
}

// Walks a snapshot, so the action may change the enemy list without upsetting the loop. An enemy
// at 0 hit points is skipped even before its dead flag is set.
template <class Action>
void forEachLivingEnemy(QuestBattle& battle, Action action) {
    for (engine::Ref* object : battle.enemies->snapshot()) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (!enemy->dead && enemy->hp > 0) action(*enemy);
    }
}

void applyDefenceDown(QuestBattle& battle, SkillData& skill, int) { writeRows(battle.skillStore.enemyDefenceRate, skill); }

// Touches the display only; the rate itself is written by applyDefenceDown. It reaches the enemies
// alive at the time of the call, so later ones need setSkillDefDownEffects.
void markDefenceDown(QuestBattle& battle, SkillData& skill) {
    forEachLivingEnemy(battle, [&](EnemyStates& enemy) { enemy.setDefDownEffect(skill.column); });
}

void undoDefenceDown(QuestBattle& battle, SkillData& skill) {
    restoreRows(battle.skillStore.enemyDefenceRate, skill);
    if (skill.column == kDefenceDownMarksOfMemberSkills)
        forEachLivingEnemy(battle,
                           [](EnemyStates& enemy) { enemy.removeDefDownEffect(kDefenceDownMarksOfMemberSkills, true); });
}

void applyFullHpAttackRate(QuestBattle& battle, SkillData& skill, int) {
    writeRows(battle.skillStore.fullHpAttackRate, skill);
    battle.reLoadAllPower();
}

void undoFullHpAttackRate(QuestBattle& battle, SkillData& skill) {
    restoreRows(battle.skillStore.fullHpAttackRate, skill);
}

void applyFullHpDamageCut(QuestBattle& battle, SkillData& skill, int) {
    writeRows(battle.skillStore.fullHpDamageCutRate, skill);
}

void undoFullHpDamageCut(QuestBattle& battle, SkillData& skill) {
    restoreRows(battle.skillStore.fullHpDamageCutRate, skill);
}

// Member pointers usable as template arguments, so one apply and one undo body serve all four
// attack rate tables.
constexpr auto kRate1 = &SkillModifierStore::attackRate1;
constexpr auto kRate2 = &SkillModifierStore::attackRate2;
constexpr auto kExact40 = &SkillModifierStore::attackRateExact40;
constexpr auto kExact41 = &SkillModifierStore::attackRateExact41;

// Each row must pair an apply with the undo of the same table; an undo for kRate2 beside an apply
// for kRate1 would leave the first rate standing.
constexpr Effect kRateEffects[] = {
    {1, Activation::Frame, applyAttackRate<kRate1, kPartySide>, undoAttackRate<kRate1>, nullptr, Afterwards::Runs},
    {2, Activation::Frame, applyAttackRate<kRate2, kEnemySide>, undoAttackRate<kRate2>, nullptr, Afterwards::Runs},
    {9, Activation::Frame, applyHpMaxRate, undoHpMaxRate, nullptr, Afterwards::Runs},
    {14, Activation::Frame, applyDamageCut, undoDamageCut, nullptr, Afterwards::Runs},
    {kDefenceDownEffect, Activation::Frame, applyDefenceDown, undoDefenceDown, markDefenceDown, Afterwards::Runs},
    {22, Activation::Frame, applyFullHpAttackRate, undoFullHpAttackRate, nullptr, Afterwards::Runs},
    {23, Activation::Frame, applyFullHpDamageCut, undoFullHpDamageCut, nullptr, Afterwards::Runs},
    {40, Activation::Frame, applyAttackRate<kExact40, kNoMisdirectedSide>, undoAttackRate<kExact40>, nullptr,
     Afterwards::Runs},
    {41, Activation::Frame, applyAttackRate<kExact41, kNoMisdirectedSide>, undoAttackRate<kExact41>, nullptr,
     Afterwards::Runs},
};

}  // namespace

std::span<const Effect> rateEffects() { return kRateEffects; }

}  // namespace skill_effect

// Marks the living enemies again for each running defence skill of the members, without writing
// any rate. It relies on names from the unnamed namespace above, so it has to stay in the same
// source file.
void QuestBattle::setSkillDefDownEffects() {
    for (engine::Ref* object : *memberSkills) {
        auto* skill = static_cast<SkillData*>(object);
        if (skill->active && skill->effect == skill_effect::kDefenceDownEffect) skill_effect::markDefenceDown(*this, *skill);
    }
}
