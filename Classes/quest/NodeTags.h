// Tags of the battle layer's children that several routines look up.
#pragma once

namespace node_tag {
// The dark curtain over the top of the screen (blackOutEnabled).
inline constexpr int kBlackOutCurtain = 205;
// The slow-time clock: its animation stands still whenever the tap phase does.
inline constexpr int kSlowTimeClock = 617;
// The screen overlay of a member skill's slow or stop effect.
inline constexpr int kSlowOverlay = 616;
}  // namespace node_tag
