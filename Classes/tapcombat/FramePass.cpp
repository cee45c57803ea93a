// The frame update's passes after the phase dispatcher, in their order: the
// miss penalty runs out, the taps are tested, completed chains are counted,
// broken and spent taps go, then every ball moves and the balls that left
// the field or reached the bottom line go.
#include <algorithm>

#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"
#include "tapcombat/TapSprite.h"

void TapCombat::doFramePass(float dt) {
    if (_input.missPenaltyTimer > 0) _input.missPenaltyTimer = std::max(0.0f, _input.missPenaltyTimer - dt);

    const TurnState& turn = _battle.turn;
    float ballDt = dt;
    if (_run.slowActive) ballDt *= _run.slowRate;
    if (turn.attackActive) ballDt = 0;
    ballDt *= _battle.skillSlowFactor();

    BallQueue& tappedBalls = _scratch.tappedBalls;
    TapQueue& spentTaps = _scratch.spentTaps;
    if (!turn.attackActive) {
        std::vector<engine::RefPtr<engine::Ref>>& walk = _scratch.tapWalk;
        walk.assign(_taps->items().begin(), _taps->items().end());
        for (const engine::RefPtr<engine::Ref>& object : walk) {
            auto* tap = static_cast<TapSprite*>(object.get());
            // Taps deleted by an earlier tap's lock (the run ended) are not tested.
            if (tap->getParent()) testTap(tap, dt, tappedBalls, spentTaps);
        }
        walk.clear();
    }
    if (_fieldClearedByItem) {
        _fieldClearedByItem = false;
        TapBallArrayDelete_Minimum();
    }
    if (_battle.phase.battlePhase == phase::kTapPhase) doTapBallStep(dt);
    DeleteBallArray(tappedBalls, delete_effect::kExplosion, true, true);
    DeleteTapArray(spentTaps);

    BallQueue& leavingBalls = _scratch.leavingBalls;
    moveBalls(dt, ballDt, leavingBalls);
    DeleteBallArray(leavingBalls, delete_effect::kNone, true, true);
    // What the pass took off is let go at its end, the last queue first.
    leavingBalls.clear();
    spentTaps.clear();
    tappedBalls.clear();
}
