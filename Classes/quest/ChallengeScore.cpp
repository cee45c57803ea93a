// The score of a challenge battle, shown from its set-up on.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {

constexpr double kDamageWeight = 0.01;
constexpr double kBaseScore = 100;
constexpr double kChargeWeight = 5;

// Truncated toward zero into 64 bits; values beyond the range are held at its ends.
uint64_t scoreValue(double score) {
    if (!(score > 0)) return 0;
    if (score >= static_cast<double>(UINT64_MAX)) return UINT64_MAX;
    return static_cast<uint64_t>(score);
}

}  // namespace

void QuestBattle::reloadChallengeScore() {
    if (i_game_Type != game_type::kChallenge || !hud.scoreLabel) return;
    double score = static_cast<double>(results.totalDamage) * kDamageWeight + kBaseScore +
                   static_cast<double>(results.chargeTotal) * kChargeWeight;
    // The label shows the low 32 bits of the score as a signed number.
    auto shown = static_cast<int32_t>(static_cast<uint32_t>(scoreValue(score)));
    char text[32];
    std::snprintf(text, sizeof text, "SCORE %d", shown);
    hud.scoreLabel->setString(text);
}
