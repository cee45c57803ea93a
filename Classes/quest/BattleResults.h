// What the battle collects for its result report. The largest combo is the
// tap combat's (ChainRun::maxRengeki); each character's damage dealt is its
// own (CharaSprite::damageDealt).
#pragma once

#include <cstdint>

#include "guard/GuardedValue.h"

struct BattleResults {
    static constexpr int kElementCount = 5;

    int coinTotal = 0;
    int expTotal = 0;
    int continueCount = 0;
    // Every damage dealt to an enemy. Watched by the tamper guard.
    guard::GuardedValue<uint64_t> totalDamage = 0;
    // Damage by attacking element 1 to 5, at index element - 1; a hit of no
    // element (poison) counts in the total only.
    uint64_t elementDamage[kElementCount] = {};
    uint64_t damageTakenTotal = 0;
    // Attacks that the end of the turn time started.
    int counterAttackCount = 0;
    // The combo counts of every attack, added up.
    int chargeTotal = 0;
    // Member skills used in this battle.
    int memberSkillUses = 0;
    bool memberSkillUsed() const { return memberSkillUses > 0; }
    int avatarCount = 0;
};
