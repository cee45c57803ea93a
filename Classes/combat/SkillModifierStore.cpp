/*
 * Sets the modifier tables to values that change nothing, and reduces them to a single number or
 * flag when the battle asks. The column multipliers rest at 1, so unused columns drop out of a
 * product; added bonuses rest at 0. The counter rate rests at -1, so its maximum shows when no
 * column has been set. The queries only read, so an answer holds until a table is next written or
 * reset.
 */
#include "combat/SkillModifierStore.h"

#include <algorithm>
#include <type_traits>

#include "combat/SkillValue.h"
#include "tapcombat/Element_Number.h"

using namespace skill_store;

namespace {

constexpr float kNoCounterRate = -1;
constexpr float kLeastChainBonus = -1;

template <class Table, class T>
void fillAll(Table& table, T value) {
    // Descends through the nested arrays until the elements are plain numbers. A bool counts as
    // arithmetic, so the shield flags are filled the same way.
    if constexpr (std::is_arithmetic_v<typename Table::value_type>)
        table.fill(value);
    else
        for (auto& inner : table) fillAll(inner, value);
}

bool validRow(int row) { return row >= 0 && row < kRows; }

}  // namespace

SkillModifierStore::SkillModifierStore() { reset(); }

void SkillModifierStore::reset() {
    fillAll(attackRate1, 1.0f);
    fillAll(attackRate2, 1.0f);
    fillAll(attackRateExact40, 1.0);
    fillAll(attackRateExact41, 1.0);
    fillAll(fullHpAttackRate, 1.0f);
    balkanDamageRate.fill(1);
    poisonSlots.fill(PoisonSlot{});
    fillAll(damageCutRate, 1.0f);
    fillAll(fullHpDamageCutRate, 1.0f);
    gutsThreshold.fill(0);
    fillAll(enemyDefenceRate, 1.0f);
    attackBoostOn = false;
    attackBoostRate = 1;
    tapEffectBonusLargest = 0;
    tapEffectBonusSum5 = 0;
    // Fresh dictionaries replace the old ones. The constructor needs this step too, because
    // chainCountBonus goes through the pointer without testing it.
    comboSkillValues = engine::Dictionary::create();
    conditionalSkillValues = engine::Dictionary::create();
    fillAll(hpMaxRate, 1.0f);
    fillAll(shieldFlags, false);
    skillTimeExtension.fill(0);
    skillTimeExtensionSum = 0;
    counterRate.fill(kNoCounterRate);
    balkanRates.fill(BalkanRate{});
    skillSlowActive = false;
    skillSlowRate = 1;
    skillStopActive = false;
}

bool SkillModifierStore::shieldUp(int element, int lane) const {
    if (!validRow(element) || lane < 0 || lane >= kShieldLanes) return false;
    // One raised flag in any column is enough, so a lane stays up while another source still holds
    // it.
    return std::any_of(shieldFlags[element].begin(), shieldFlags[element].end(),
                       [lane](const std::array<bool, kShieldLanes>& lanes) { return lanes[lane]; });
}

float SkillModifierStore::tapEffectBonusSum() const {
    return static_cast<float>(tapEffectBonusLargest + tapEffectBonusSum5);
}

double SkillModifierStore::balkanRateProduct() const {
    double result = 1;
    for (const BalkanRate& entry : balkanRates) result *= entry.rate;
    return result;
}

double SkillModifierStore::balkanSpeedProduct() const {
    double result = 1;
    for (const BalkanRate& entry : balkanRates) result *= entry.speed;
    return result;
}

float SkillModifierStore::balkanDamageProduct() const { return product(balkanDamageRate); }

float SkillModifierStore::chainCountBonus(int element) const {
    float bonus = 0;
    for (const auto& [key, object] : conditionalSkillValues->items()) {
        const auto* record = static_cast<const SkillValue*>(object);
        if (record && record->effect == kEffectChainBonus && record->appliesTo(element))
            bonus = static_cast<float>(bonus + record->value);
    }
    // Records add up before the limit applies: -0.7 and -0.6 give -1.3, which is returned as -1.
    return std::max(bonus, kLeastChainBonus);
}

float SkillModifierStore::counterRateMax() const { return *std::max_element(counterRate.begin(), counterRate.end()); }
