// What the battle collects for its result report.
#pragma once

#include <cstdint>

struct BattleResults {
    int coinTotal = 0;
    int expTotal = 0;
    int maxRengeki = 0;
    int continueCount = 0;
    uint64_t totalDamage = 0;
    uint64_t elementDamage[5] = {};
    uint64_t damageTakenTotal = 0;
    int counterAttackCount = 0;
    int chargeTotal = 0;
    bool memberSkillUsed = false;
    int avatarCount = 0;
};
