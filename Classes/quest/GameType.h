// The battle kinds the host's game type (i_game_Type) selects.
#pragma once

namespace game_type {
inline constexpr int kTutorial = 1;
// A challenge battle laps its stage list until its overall time runs out.
inline constexpr int kChallenge = 3;
// A sub-category 1 stage of area category 3: bosses keep the stage's music
// and background.
inline constexpr int kBossKeepsStage = 4;
}  // namespace game_type
