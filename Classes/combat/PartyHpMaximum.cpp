// The party's HP maximum: each member's HP maximum under the hpMaxRate
// skills of its element, the rate counted to one decimal and never below 0
// (stacked awakening shares could take it there; the gauge divides by the
// maximum). The HP lost so far stays lost when the maximum changes.
#include <algorithm>

#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/RateRounding.h"
#include "combat/SaturatingCast.h"
#include "quest/QuestBattle.h"

void QuestBattle::MyHPMAXRef() {
    if (!playerStatus) return;
    MyStates& status = *playerStatus;
    const int lost = truncateToInt(status.hpMax - status.hp);

    double sum = 0;
    for (engine::Ref* object : *partyMembers) {
        const auto* member = static_cast<const CharaSprite*>(object);
        float rate = 1;
        if (member->element >= 0 && member->element < skill_store::kRows)
            rate = std::max(0.0f, skill_store::product(skillStore.hpMaxRate[static_cast<size_t>(member->element)]));
        sum += truncateToInt(static_cast<double>(rateToOneDecimal(rate)) * member->hpMax + 0.5);
    }

    status.hpMax = static_cast<float>(sum);
    const double left = sum - lost;
    status.hp = left <= 0 ? 0.0f : static_cast<float>(left);
    status.shownHp = status.hp;
    status.HPBarRef(true);
}
