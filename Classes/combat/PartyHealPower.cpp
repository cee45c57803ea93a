// The party's recovery power: the members' recovery values under the
// recovery share of the effect-47 skills, raised by the combo count.
#include <array>

#include "combat/CharaSprite.h"
#include "combat/RateRounding.h"
#include "combat/SkillValue.h"
#include "quest/QuestBattle.h"
#include "tapcombat/Element_Number.h"

namespace {

// Recovery factors by member element 0 to 5.
constexpr size_t kFactorElements = 6;
using Factors = std::array<float, kFactorElements>;

// Element_All changes all six factors; any other element outside 0 to 5 changes none, which keeps
// the index inside the row.
void multiply(Factors& row, int element, double by) {
    auto apply = [&](size_t index) { row[index] = static_cast<float>(row[index] * by); };
    if (element == Element_All) {
        for (size_t index = 0; index < kFactorElements; ++index) apply(index);
    } else if (element >= 0 && element < static_cast<int>(kFactorElements)) {
        apply(static_cast<size_t>(element));
    }
}

}  // namespace

// Gives a whole number of at least 1: the members' recovery values, each weighted by its element's
// factors, summed and then raised by the combo unless `noCombo` is set.
float QuestBattle::getHealPower(bool noCombo) const {
    // Awakening skills (column 5) multiply G unrounded; the others multiply F.
    Factors f;
    Factors g;
    f.fill(1);
    g.fill(1);
    for (const auto& [key, object] : skillStore.conditionalSkillValues->items()) {
        const auto* skill = static_cast<const SkillValue*>(object);
        if (!skill || skill->effect != skill_store::kEffectAttackAndRecovery) continue;
        multiply(skill->column == skill_store::kAwakeningColumn ? g : f, skill->targetElement, skill->value2);
    }
    // Only F is rounded, and before G joins it: two shares of 1.2 make 1.44, counted as 1.4, and
    // an awakening share of 1.05 then gives 1.47.
    for (float& factor : f) factor = rateToOneDecimal(factor);

    float sum = 0;
    for (engine::Ref* object : *partyMembers) {
        const auto* member = static_cast<const CharaSprite*>(object);
        // A member whose element has no factor still counts, at its plain recovery value.
        float factor = 1;
        if (member->element >= 0 && member->element < static_cast<int>(kFactorElements)) {
            const auto element = static_cast<size_t>(member->element);
            factor = f[element] * g[element];
        }
        sum += static_cast<float>(member->recoveryValue) * factor;
    }
    // A count of 5 at factor 0.1 turns 200 into 300. Unlike comboTerm for the attack, the first
    // combo already raises the result.
    if (!noCombo)
        sum *= static_cast<float>(tapCombat.chainRun().rengekiCount) * tuning.comboRcvFactor + 1;

    const float power = static_cast<float>(truncateToInt(sum + 0.5));
    return power <= 1 ? 1 : power;
}
