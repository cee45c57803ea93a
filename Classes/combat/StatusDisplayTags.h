// Tags of the party's hit-point displays on the battle layer and of the
// status displays on an enemy; the routines that make them look them up.
#pragma once

namespace status_tag {
// Battle layer: the floating damage or recovery number and its edge copy.
inline constexpr int kPartyNumber = 9900;
inline constexpr int kPartyNumberEdge = 9901;
// Battle layer: the coloured band on the gauge line at a hit or a recovery.
inline constexpr int kHitFlash = 2039;
// Battle layer: the damage cut glow, and the line of element e at kDamageCutLine + e.
inline constexpr int kDamageCutGlow = 574;
inline constexpr int kDamageCutLine = 575;
// On an enemy: poison smoke, the big-bang death effect, the delayed explosions.
inline constexpr int kPoisonSmoke = 931;
inline constexpr int kBigbang = 89898;
inline constexpr int kDelayedExplosions = 8989;
}  // namespace status_tag
