// The members' attack power: the attack value grown by the combo, times every
// skill modifier that favours the element, computed in the single and double
// precision steps the game has always used, so that powers come out to the
// same whole numbers.
#include "combat/AttackData.h"
#include "combat/CharaSprite.h"
#include "combat/ElementBits.h"
#include "combat/MyStates.h"
#include "combat/RateRounding.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillValue.h"
#include "quest/QuestBattle.h"

namespace {

using namespace skill_store;

// Sub elements carry a tenth of the power when they repeat the first
// element, three tenths when they differ.
constexpr double kSameSubElementShare = 0.1;
constexpr double kOtherSubElementShare = 0.3;

bool validRow(int element) { return element >= 0 && element < kRows; }

// `factor` multiplied in one column at a time, in the factor's own precision.
template <class T, class Row>
void multiplyColumns(T& factor, const Row& row) {
    for (auto entry : row) factor *= entry;
}

// The combo term: 1 at combo 1, growing by the combo factor per further combo.
float comboTerm(int combo, float comboFactor) { return static_cast<float>(combo - 1) * comboFactor + 1; }

// The rounded factor F and the exact factor D of a power.
struct PowerFactors {
    float rounded = 1;
    double exact = 1;

    // An awakening skill (column 5) goes unrounded into D, any other into F.
    void apply(int column, double multiplier) {
        if (column == kAwakeningColumn) exact *= multiplier;
        else rounded = static_cast<float>(rounded * multiplier);
    }
};

// The conditional skills' multiplier for `element`, or 1 when the skill does not apply.
double conditionalMultiplier(const SkillValue& skill, int element, const SkillModifierStore& store) {
    switch (skill.effect) {
    case kEffectAttackAndRecovery:
        return skill.appliesTo(element) ? skill.value : 1;
    case kEffectConditionalAttack: {
        if (!skill.appliesTo(element) || skill.value2 == 1) return 1;
        const int condition = static_cast<int>(skill.value);
        const bool holds = (condition == kWhileSlowSkill && store.skillSlowActive) ||
                           (condition == kWhileTimeStop && store.skillStopActive);
        return holds ? skill.value2 : 1;
    }
    default:
        return 1;
    }
}

}  // namespace

double QuestBattle::calcPower(const CharaSprite* member, int element, int combo) const {
    if (!member || member->power == 0) return 0;
    PowerFactors factors;
    const bool row = validRow(element);
    if (row) {
        multiplyColumns(factors.rounded, skillStore.attackRate1[kPartySide][element]);
        multiplyColumns(factors.rounded, skillStore.attackRate2[kPartySide][element]);
        if (playerStatus && playerStatus->hp >= playerStatus->hpMax)
            multiplyColumns(factors.rounded, skillStore.fullHpAttackRate[element]);
    }
    for (const auto& [key, object] : skillStore.comboSkillValues->items()) {
        const auto* skill = static_cast<const SkillValue*>(object);
        if (skill && skill->appliesTo(element) && skill->value <= combo && skill->value2 != 1)
            factors.apply(skill->column, skill->value2);
    }
    const int chargedBits = getNowChargeAttr();
    for (const auto& [key, object] : skillStore.conditionalSkillValues->items()) {
        const auto* skill = static_cast<const SkillValue*>(object);
        if (!skill) continue;
        if (skill->effect == kEffectElementSet) {
            const int mask = static_cast<int>(skill->value);
            if ((chargedBits & mask) == mask && skill->appliesTo(element))
                factors.rounded = static_cast<float>(factors.rounded * skill->value2);
            continue;
        }
        const double multiplier = conditionalMultiplier(*skill, element, skillStore);
        if (multiplier != 1) factors.apply(skill->column, multiplier);
    }
    if (skillStore.attackBoostOn) factors.rounded *= skillStore.attackBoostRate;
    factors.rounded = rateToOneDecimal(factors.rounded);
    if (row) {
        multiplyColumns(factors.exact, skillStore.attackRateExact40[kPartySide][element]);
        multiplyColumns(factors.exact, skillStore.attackRateExact41[kPartySide][element]);
    }
    const float grown = static_cast<float>(member->attackValue.get()) * comboTerm(combo, tuning.comboAtkFactor) *
                        factors.rounded;
    return static_cast<double>(truncateToInt(static_cast<double>(grown) * factors.exact + 0.5));
}

void QuestBattle::reLoadAllPower() {
    const int combo = tapCombat.chainRun().rengekiCount;
    const int charged = getNowChargeAttr();
    for (engine::Ref* object : *partyMembers) {
        auto* member = static_cast<CharaSprite*>(object);
        const double power = calcPower(member, member->element, combo);
        if (truncateToInt(member->power) != truncateToInt(power) && (charged & elementBit(member->element)))
            member->setPower(static_cast<float>(power), true, false);
        if (member->subElement == 0 || !(charged & elementBit(member->subElement))) continue;
        const double share = member->subElement == member->element ? kSameSubElementShare : kOtherSubElementShare;
        const double subPower = power * share;
        if (truncateToInt(member->subPower) != truncateToInt(subPower))
            member->setSubPower(static_cast<float>(subPower), true, false);
    }
    const float leaderDamage = static_cast<float>(tuning.leaderAttack) * comboTerm(combo, tuning.comboAtkFactor);
    for (engine::Ref* object : *pendingElementAttacks)
        static_cast<AttackData*>(object)->damage =
            static_cast<float>(truncateToInt(static_cast<double>(leaderDamage) + 0.5));
}
