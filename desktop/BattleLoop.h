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
    // Before and after each frame, with the frame's number.
    std::function<void(int frame)> beforeFrame;
    std::function<void(int frame)> afterFrame;
    // The player's touches handed to the frame, before it runs.
    std::function<void(int frame, const std::vector<Touch>& touches)> touched;
};

// Runs frames of the session's current battle until it ends or `frameLimit`
// frames have run, the player (when there is one) touching before each
// frame, and returns the battle's record. The caller then ends the battle
// (BattleSession::finish).
BattleRecord playOneBattle(BattleSession& session, AutoPlayer* player, int frameLimit, const FrameHooks& hooks = {});

}  // namespace desktop
