// Skill rates that count to one decimal only: 1.24 counts as 1.2, 1.25 as 1.3.
#pragma once

#include "combat/SaturatingCast.h"

inline float rateToOneDecimal(float rate) {
    constexpr double kHalfStep = 0.05;
    constexpr float kSteps = 10;
    return static_cast<float>(truncateToInt(static_cast<float>(rate + kHalfStep) * kSteps)) / kSteps;
}
