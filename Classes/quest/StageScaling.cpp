// Stage and party scaling values and the factors that scale enemies by the
// number of the stage and of the turn within it.
//
// The factors add percentages to 100: (base + growth terms + 100) / 100, each
// growth term min(cap, step * (count - 1)). The terms are computed in 64-bit
// integers, so huge host values give the exact sum instead of overflowing.
#include <algorithm>
#include <cstdint>
#include <span>

#include "combat/SaturatingCast.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "quest/QuestBattle.h"

namespace {

// Pairs a record key with a pointer to the member it fills, so one loop can read a whole table.
// The template parameter stops a stage key from being paired with a party member, as that would
// not compile.
template <class Values>
struct ScalingKey {
    const char* key;
    int Values::*member;
};

using StageKey = ScalingKey<StageScaling>;
using PartyKey = ScalingKey<PartyScaling>;

// Each stage group is taken only when every one of its keys is present.
constexpr StageKey kMiniBossBase[] = {
    {"mboss_hp_value", &StageScaling::mbossHpValue},
    {"mboss_atk_value", &StageScaling::mbossAtkValue},
};
constexpr StageKey kBossBase[] = {
    {"boss_hp_value", &StageScaling::bossHpValue},
    {"boss_atk_value", &StageScaling::bossAtkValue},
};
constexpr StageKey kMiniBossGrowth[] = {
    {"battleup_mboss_hp", &StageScaling::battleupMbossHp},
    {"battleup_mboss_atk", &StageScaling::battleupMbossAtk},
    {"battleup_mboss_hp_max", &StageScaling::battleupMbossHpMax},
    {"battleup_mboss_atk_max", &StageScaling::battleupMbossAtkMax},
};
constexpr StageKey kBossGrowth[] = {
    {"battleup_boss_hp", &StageScaling::battleupBossHp},
    {"battleup_boss_atk", &StageScaling::battleupBossAtk},
    {"battleup_boss_hp_max", &StageScaling::battleupBossHpMax},
    {"battleup_boss_atk_max", &StageScaling::battleupBossAtkMax},
};
// The tables differ in length, so they are held as spans. Each is checked by itself: a missing
// boss key leaves the mini-boss groups unaffected.
constexpr std::span<const StageKey> kStageGroups[] = {kMiniBossBase, kBossBase, kMiniBossGrowth, kBossGrowth};

// Party values, each by itself; absent keys give 0.
constexpr PartyKey kPartyDecimalKeys[] = {
    {"turnup_mboss_hp", &PartyScaling::turnupMbossHp},
    {"turnup_mboss_atk", &PartyScaling::turnupMbossAtk},
    {"turnup_bullet", &PartyScaling::turnupBullet},
    {"turnup_turn_ap", &PartyScaling::turnupTurnAp},
    {"turnup_mboss_hp_max", &PartyScaling::turnupMbossHpMax},
    {"turnup_mboss_atk_max", &PartyScaling::turnupMbossAtkMax},
    {"turnup_bullet_max", &PartyScaling::turnupBulletMax},
    {"turnup_turn_ap_max", &PartyScaling::turnupTurnApMax},
};
// These are read directly as integers, without the detour through float that the decimal keys
// take.
constexpr PartyKey kPartyIntegerKeys[] = {
    {"add_mboss_hp", &PartyScaling::addMbossHp},
    {"add_mboss_atk", &PartyScaling::addMbossAtk},
};

constexpr double kPercent = 100;

// The growth after `count` stages or turns: min(cap, step * (count - 1)).
int64_t growth(int cap, int step, int count) {
    // Both operands are widened before the arithmetic. With step 5 and cap 20, count 3 gives 10
    // and count 6 gives min(20, 25) = 20. Only the top is limited: count 0 gives -5. A cap of 0
    // holds any positive step at 0.
    return std::min<int64_t>(cap, int64_t{step} * (int64_t{count} - 1));
}

// An added 50 gives 1.5, and 0 gives 1.0, which leaves the scaled value unchanged.
double factor(int64_t percentAdded) { return static_cast<double>(percentAdded + 100) / kPercent; }

}  // namespace

// Works in two passes per group: first it checks that every key is there, then it writes every
// member. A null record counts as incomplete, so all groups become 0 and no old value survives.
void readStageScaling(const engine::Dictionary* stageRecord, StageScaling& scaling) {
    for (std::span<const StageKey> group : kStageGroups) {
        bool complete = stageRecord && std::all_of(group.begin(), group.end(), [&](const StageKey& entry) {
                            return stageRecord->stringForKey(entry.key) != nullptr;
                        });
        // The string can be dereferenced without a check because complete is true only when every
        // key of the group was found.
        for (const StageKey& entry : group)
            scaling.*entry.member = complete ? stageRecord->stringForKey(entry.key)->intValue() : 0;
    }
}

// The reset has to come first: the loops skip absent keys, so without it a party would inherit the
// values of the party before.
void readPartyScaling(const engine::Dictionary& party, PartyScaling& scaling) {
    scaling = PartyScaling{};
    for (const PartyKey& entry : kPartyDecimalKeys)
        if (const engine::String* text = party.stringForKey(entry.key))
            scaling.*entry.member = truncateToInt(text->floatValue());
    for (const PartyKey& entry : kPartyIntegerKeys)
        if (const engine::String* text = party.stringForKey(entry.key)) scaling.*entry.member = text->intValue();
}

// Grows with stageNo, which stageStart raises on each call and does not set back when a challenge
// battle wraps to its first stage. With base 50, step 10, cap 30 and stage 3 the factor is (50 +
// 20 + 100) / 100 = 1.7.
double QuestBattle::getBattleUp_Hp() const {
    const StageScaling& s = stage.stageScaling;
    return factor(s.bossHpValue + growth(s.battleupBossHpMax, s.battleupBossHp, stage.stageNo));
}

// Built from the boss attack values of the stage record; the turn within the stage plays no part.
double QuestBattle::getBattleUp_TurnAp() const {
    const StageScaling& s = stage.stageScaling;
    return factor(s.bossAtkValue + growth(s.battleupBossAtkMax, s.battleupBossAtk, stage.stageNo));
}

// Has no base value and grows with stageTurn, which stageStart sets back to 0, so the growth
// begins anew on each stage.
double QuestBattle::getTurnUp_TurnAp() const {
    const PartyScaling& p = stage.partyScaling;
    return factor(growth(p.turnupTurnApMax, p.turnupTurnAp, stage.stageTurn));
}

double QuestBattle::getTurnUp_BulletAp() const {
    const PartyScaling& p = stage.partyScaling;
    return factor(growth(p.turnupBulletMax, p.turnupBullet, stage.stageTurn));
}

// Turn growth and stage growth are capped separately and then added, not multiplied. A base of 20
// with growths of 15 and 10 gives 1.45.
double QuestBattle::getTurnUp_mBossHp() const {
    const StageScaling& s = stage.stageScaling;
    const PartyScaling& p = stage.partyScaling;
    return factor(s.mbossHpValue + growth(p.turnupMbossHpMax, p.turnupMbossHp, stage.stageTurn) +
                  growth(s.battleupMbossHpMax, s.battleupMbossHp, stage.stageNo));
}

// Follows the same pattern as the HP factor. The party's addMbossHp and addMbossAtk do not enter
// either factor.
double QuestBattle::getTurnUp_mBossAtk() const {
    const StageScaling& s = stage.stageScaling;
    const PartyScaling& p = stage.partyScaling;
    return factor(s.mbossAtkValue + growth(p.turnupMbossAtkMax, p.turnupMbossAtk, stage.stageTurn) +
                  growth(s.battleupMbossAtkMax, s.battleupMbossAtk, stage.stageNo));
}
