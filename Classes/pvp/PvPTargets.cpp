// Who shoots at whom, and how much life each side has left.
#include <cstdint>

#include "combat/SaturatingCast.h"
#include "pvp/PvPBattle.h"

namespace {

// A shot looks at most this many columns to either side.
constexpr int kFarthestStep = 5;

// The sum of `hitPoints` over the side, kept an integer after each addition.
template <class HitPoints>
int sideSum(const std::vector<engine::RefPtr<PvPChara>>& side, HitPoints hitPoints) {
    int sum = 0;
    for (const engine::RefPtr<PvPChara>& character : side)
        sum = truncateToInt(static_cast<double>(sum) + hitPoints(*character));
    return sum;
}

}  // namespace

PvPChara* PvPBattle::_charaArrayIndex(bool ally, int slot) const {
    for (const engine::RefPtr<PvPChara>& character : side(ally))
        if (character->slot == slot) return character.get();
    return nullptr;
}

PvPChara* PvPBattle::getTargetIndex(bool attackerAlly, int slot, int firstStep) const {
    for (int step = firstStep; step <= kFarthestStep; ++step) {
        // Columns beyond the int range hold nobody (a "p_id" may be any number).
        for (int64_t column : {int64_t{slot}, int64_t{slot} - step, int64_t{slot} + step}) {
            if (clampToInt(column) != column) continue;
            PvPChara* candidate = _charaArrayIndex(!attackerAlly, static_cast<int>(column));
            if (candidate && candidate->hp > 0) return candidate;
        }
    }
    return nullptr;
}

int PvPBattle::getNowHP(bool ally) const {
    return sideSum(side(ally), [](const PvPChara& character) { return character.hp; });
}

int PvPBattle::getMaxHP(bool ally) const {
    return sideSum(side(ally), [](const PvPChara& character) { return character.hpMax; });
}
