// The enemies' side of the battle between the parts that change it: the
// enemy turn's mode and the clock of the shield display's tick in the tap
// phase's status step.
#pragma once

namespace enemy_skill_mode {
inline constexpr int kNone = 0;
inline constexpr int kEnemyTurn = 3;  // from the start of the enemies' turn
}  // namespace enemy_skill_mode

struct EnemyStatusState {
    int enemySkillMode = enemy_skill_mode::kNone;
    // Clock seconds since the shield display last ticked.
    float shieldTickTimer = 0;
};
