// One battle of a session played frame by frame to its end: the loop that
// `battle run` and every worker of `battle simulate` share, so that a seed
// plays the same battle in both.
#pragma once

#include <functional>
#include <vector>

#include "desktop/AutoPlayer.h"
#include "desktop/BattleRecord.h"
#include "desktop/BattleSession.h"
#include "desktop/Touches.h"

namespace desktop {

struct FrameHooks {
    // Before each frame, with its number and the player's touches handed to it.
    std::function<void(int frame, const std::vector<Touch>& touches)> beforeFrame;
    // After each frame, with its number.
    std::function<void(int frame)> afterFrame;
};

// Runs frames of the session's current battle until it ends or `frameLimit`
// frames have run, the player (when there is one) touching before each
// frame, and returns the battle's record. The caller then ends the battle
// (BattleSession::finish).
BattleRecord playOneBattle(BattleSession& session, AutoPlayer* player, int frameLimit, const FrameHooks& hooks = {});

}  // namespace desktop
