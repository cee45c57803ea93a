// Conversions to 32-bit int that stay defined for any value: host data can
// push scaled hit points and attacks beyond the int range, where a plain cast
// is undefined. Out-of-range values are clamped to the nearest int limit.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// `value` truncated toward zero and clamped to the int range; NaN gives 0.
inline int truncateToInt(double value) {
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (std::isnan(value)) return 0;
    if (value >= kMax) return std::numeric_limits<int>::max();
    if (value <= kMin) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// `value` clamped to the int range.
inline int clampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
