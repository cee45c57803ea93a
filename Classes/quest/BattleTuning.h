// Tuning values copied from the host and the game configuration at set-up.
#pragma once

// Sizes the weight array below; loops over the weights should use it as their bound.
inline constexpr int kBonusWeightCount = 10;

// Every field has a default, so one that set-up leaves alone still reads as a defined number:
// `slowTimeLimit` stays 999 and `tapSize` stays 1.
struct BattleTuning {
    float tapTime = 0;
    float slowTimeLimit = 999;
    float rengekiUpTime = 0;
    float rengekiTime = 0;
    int chainComboMax = 0;
    bool missToChainEnd = false;
    bool rengekiDefElementOK = false;
    float missTapPenalty = 0;
    int tapSize = 1;
    float slowRate = 0;
    int launchCountMax = 0;
    int fullComboCount = 0;

    float comboAtkFactor = 1.45f;
    float comboRcvFactor = 1.25f;
    float leaderAtkFactor = 0.33f;
    int leaderAtkMin = -1;
    int leaderAtkMax = -1;
    int leaderAttack = 0;
    int balkanPower = 1;

    int bonusDropRateNeutral = 0;
    int bonusDropRateHarf = 0;
    int bonusDropRatePinch = 0;
    int bonusWeights[kBonusWeightCount] = {};
    int bonusWeightSum = 0;
};
