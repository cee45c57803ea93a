// Whole seconds and the tenths digit of a time, as the time labels show them.
#pragma once

#include <climits>
#include <cmath>

// The whole seconds of a time; 0 for a negative (or not-a-number) time.
inline int wholeSeconds(float seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(seconds);
}

// The first digit after the point; 0 for a negative (or not-a-number) time.
inline int tenthsDigit(float seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<int>(std::fmod(std::trunc(seconds * 10), 10.0f));
}
