// The frame update's passes after the phase dispatcher, in their order: the
// miss penalty runs out, the taps are tested, completed chains are counted,
// broken and spent taps go, then every ball moves and the balls that left
// the field or reached the bottom line go.
#include <algorithm>

#include "engine/base/WalkRule.h"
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

    BallQueue tapPassQueue;
    TapQueue tapQueue;
    if (!turn.attackActive) {
        for (const engine::RefPtr<engine::Ref>& object : engine::retainAll(_taps->items())) {
            auto* tap = static_cast<TapSprite*>(object.get());
            // Taps deleted by an earlier tap's lock (the run ended) are not tested.
            if (tap->getParent()) testTap(tap, dt, tapPassQueue, tapQueue);
        }
    }
    if (_battle.bonusClearedField()) TapBallArrayDelete_Minimum();
    if (_battle.phase.battlePhase == phase::kTapPhase) doTapBallStep(dt);
    DeleteBallArray(tapPassQueue, delete_effect::kExplosion, true, true);
    DeleteTapArray(tapQueue);

    BallQueue removeQueue;
    moveBalls(dt, ballDt, removeQueue);
    DeleteBallArray(removeQueue, delete_effect::kNone, true, true);
}
