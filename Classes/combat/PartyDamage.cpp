// The damage the party takes from enemy balls, enemy attacks and boss
// skills: the damage cut skills reduce it, the guts skills keep a party that
// was healthy enough when the attack started alive with 1 HP.
#include <algorithm>

#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kCurrentHp = -1;
constexpr int kPartyDamageEvent = 3;
constexpr float kShakeSeconds = 0.5f;
const engine::Vec2 kGaugeLinePoint(320, 235);
constexpr const char* kGutsText = "GUTS!";

bool gutsHolds(const skill_store::Columns<float>& thresholds, int hpBefore, float hpMax) {
    return std::any_of(thresholds.begin(), thresholds.end(), [&](float threshold) {
        return threshold > 0 && hpBefore >= truncateToInt(threshold * hpMax);
    });
}

}  // namespace

void QuestBattle::myStatesDmg(int damage, int element, int hpBefore, bool) {
    if (!playerStatus) return;
    MyStates& status = *playerStatus;
    if (hpBefore == kCurrentHp) hpBefore = truncateToInt(status.hp);
    const bool guts = gutsHolds(skillStore.gutsThreshold, hpBefore, status.hpMax);

    // An element without a row (none of the store's rows) is cut by nothing.
    float multiplier = 1;
    if (element >= 0 && element < skill_store::kRows) {
        const auto row = static_cast<size_t>(element);
        multiplier = skill_store::product(skillStore.damageCutRate[row]);
        if (static_cast<float>(hpBefore) >= status.hpMax)
            multiplier *= skill_store::product(skillStore.fullHpDamageCutRate[row]);
    }
    // Stacked awakening cuts can take the product below 0; a hit is not turned into a heal.
    multiplier = std::max(0.0f, multiplier);
    damage = truncateToInt(static_cast<float>(damage) * multiplier);
    if (damage > 0) results.damageTakenTotal += static_cast<uint64_t>(damage);

    status.changeHP(static_cast<float>(damage));
    ShakeSprite(this, kShakeSeconds);
    setMyDamageLabel(element, static_cast<float>(damage));
    skillcheck_party(kPartyDamageEvent, element, damage);

    if (guts && status.hp <= 0) {
        status.setHP(1);
        setMissLabelEffect(kGutsText, kGaugeLinePoint, 1, 0);
    }
}
