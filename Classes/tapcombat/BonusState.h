// The bonus items' running state: the timed effects' seconds left, the auto
// vulcan's clock and whether an item with a lasting effect is on the field.
// Only the bonus item code (Classes/tapcombat/Bonus*.cpp) changes it; the
// 1UP itself is TurnState::oneUp, which the knock-out rule spends.
#pragma once

namespace bonus_item {
// Item ids (a bonus ball's enemyNumber).
inline constexpr int kSmallHeal = 1;
inline constexpr int kLargestHeal = 4;
inline constexpr int kOneUp = 5;
inline constexpr int kShield = 6;
inline constexpr int kFever = 7;
inline constexpr int kCounterUp = 8;
inline constexpr int kFieldClear = 9;
inline constexpr int kAutoVulcan = 10;
// The bonus icon on the battle layer; at most one exists.
inline constexpr int kIconTag = 7015;
}  // namespace bonus_item

struct BonusState {
    // Seconds left of each timed item; 0 when it is off.
    float feverTimer = 0;
    float shieldTimer = 0;
    float autoBalkanTimer = 0;
    // Seconds since the last auto vulcan shot.
    float autoBalkanClock = 0;
    // An item with an id above 4 is on the field: no other item drops.
    bool bonusOnField = false;
};
