// Pictures, fonts, colours and sizes that the parts of an enemy's status
// display share between the files that build and change them.
#pragma once

#include "engine/base/Geometry.h"

namespace enemy_status {

inline constexpr const char* kWhiteSquare = "white1x1.png";
inline constexpr const char* kEnemyMeter = "meterS.png";
inline constexpr const char* kLabelFont = "histrical_L.ttf";

// Bars inside a meter: 2 points in from its corner, 8 points high, and
// 4 points shorter than the meter at full length.
inline constexpr float kBarInset = 2;
inline constexpr float kBarHeight = 8;
inline constexpr float kBarInsetTotal = 2 * kBarInset;

inline constexpr engine::Color3B kSkillGaugeColour{120, 120, 255};

}  // namespace enemy_status
