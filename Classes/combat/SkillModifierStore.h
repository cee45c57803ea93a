// The skill modifier store: every table through which skills and bonus items
// change the party's and the enemies' attack, the enemies' defence, damage
// taken, hit points, shields, launching and timing. Element rows are indexed
// by element 0..9; columns 0..5 are the sources of an effect: 0 the leader's
// passive skill, 1 to 3 type-3 passives and member skills (member skills use
// column 3), 4 the supporting character's passive or a bonus item, 5
// awakening skills. Columns 0 to 4 are replaced by the writing skill; column
// 5 accumulates, so awakening skills stack. A multiplier table contributes
// the product of its six columns.
//
// The skills write the tables; the battle reads them through the queries.
// The colour-change slots of enemy balls are the launcher's own
// (BallLauncher::setBallElementChange); the battle's reset clears them too.
#pragma once

#include <array>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "tapcombat/Element_Number.h"

class SkillValue;

namespace skill_store {
inline constexpr int kSides = 2;
inline constexpr int kPartySide = 0;
inline constexpr int kEnemySide = 1;
inline constexpr int kRows = 10;
inline constexpr int kColumns = 6;
inline constexpr int kAwakeningColumn = 5;
inline constexpr int kShieldLanes = 3;

// Effects whose records sit in the conditional dictionary.
inline constexpr int kEffectConditionalAttack = 42;
inline constexpr int kEffectAttackAndRecovery = 47;
inline constexpr int kEffectChainBonus = 48;
inline constexpr int kEffectElementSet = 49;
// Conditions of effect 42 (its value).
inline constexpr int kWhileSlowSkill = 1;
inline constexpr int kWhileTimeStop = 2;
inline constexpr int kAgainstPoisoned = 3;

template <class T>
using Columns = std::array<T, kColumns>;
template <class T>
using Rows = std::array<Columns<T>, kRows>;
template <class T>
using Sides = std::array<Rows<T>, kSides>;

// The product of a row's six columns, in the row's own precision.
template <class T>
T product(const Columns<T>& row) {
    T result = 1;
    for (T entry : row) result *= entry;
    return result;
}

// The store write rule: in the awakening column an entry grows by
// `value` - 1, so awakening skills stack; in any other it becomes `value`.
template <class T>
void writeRated(T& entry, int column, double value) {
    if (column == kAwakeningColumn) entry = static_cast<T>(entry + (value - 1));
    else entry = static_cast<T>(value);
}

// Its undo: the awakening share comes off again, any other entry returns to `initial`.
template <class T>
void restoreRated(T& entry, int column, double value, T initial) {
    if (column == kAwakeningColumn) entry = static_cast<T>(entry - (value - 1));
    else entry = initial;
}

// Runs `action(row)` for the rows that a skill of target element `element`
// writes: all ten for every element (6), else that row when it exists.
template <class Action>
void forEachRow(int element, Action&& action) {
    if (element == Element_All) {
        for (int row = 0; row < kRows; ++row) action(static_cast<size_t>(row));
    } else if (element >= 0 && element < kRows) {
        action(static_cast<size_t>(element));
    }
}

inline bool validColumn(int column) { return column >= 0 && column < kColumns; }

struct PoisonSlot {
    float damage = 0;
    float interval = 0;
    float timer = 0;
};

struct BalkanRate {
    float speed = 1;
    float rate = 1;
};

}  // namespace skill_store

class SkillModifierStore {
public:
    SkillModifierStore();

    // Every table back to its initial value and both dictionaries empty (the
    // battle's initSkillValue also refreshes the displays that show them).
    void reset();

    // The shield lane `lane` is up for balls of `element`.
    bool shieldUp(int element, int lane) const;
    // The tap effect's extra radius: the largest single value plus the awakening sum.
    float tapEffectBonusSum() const;
    // Products of the six rapid-fire multipliers: fire rate and ball speed.
    double balkanRateProduct() const;
    double balkanSpeedProduct() const;
    float balkanDamageProduct() const;
    // The conditional chain bonus (effect 48) for a chain of `element`; never
    // below -1, so that a chain never counts negative.
    float chainCountBonus(int element) const;
    // The largest counter-rate entry (-1 when none is set).
    float counterRateMax() const;
    // The factor by which a running slow skill slows the enemy balls (1 when none runs).
    float skillSlowFactor() const { return skillSlowActive ? skillSlowRate : 1; }

    skill_store::Sides<float> attackRate1;
    skill_store::Sides<float> attackRate2;
    skill_store::Sides<double> attackRateExact40;
    skill_store::Sides<double> attackRateExact41;
    skill_store::Rows<float> fullHpAttackRate;
    skill_store::Columns<float> balkanDamageRate;
    skill_store::Columns<skill_store::PoisonSlot> poisonSlots;
    skill_store::Rows<float> damageCutRate;
    skill_store::Rows<float> fullHpDamageCutRate;
    skill_store::Columns<float> gutsThreshold;
    skill_store::Rows<float> enemyDefenceRate;
    bool attackBoostOn = false;
    float attackBoostRate = 1;
    // Tap effect bonus: the largest value of columns 0 to 4 and the column-5 sum.
    int tapEffectBonusLargest = 0;
    int tapEffectBonusSum5 = 0;
    // Records of effect 11 by key "%d%02d%02d" of (combo, column, target element).
    engine::RefPtr<engine::Dictionary> comboSkillValues;
    // Records of effects 42, 47, 48 and 49.
    engine::RefPtr<engine::Dictionary> conditionalSkillValues;
    skill_store::Rows<float> hpMaxRate;
    // By row, column and lane.
    skill_store::Rows<std::array<bool, skill_store::kShieldLanes>> shieldFlags;
    skill_store::Columns<float> skillTimeExtension;
    float skillTimeExtensionSum = 0;
    skill_store::Columns<float> counterRate;
    skill_store::Columns<skill_store::BalkanRate> balkanRates;

    // Running member skills that change time: a slow skill (its rate) and a time stop.
    bool skillSlowActive = false;
    float skillSlowRate = 1;
    bool skillStopActive = false;
};
