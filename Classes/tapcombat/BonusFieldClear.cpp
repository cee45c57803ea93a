// The clear item's sweep of the field, inside the tap pass that tapped it:
// the small enemy balls still in flight are spent at once and gathered into
// chain groups; full groups then count as chains, the rest go, and the swept
// balls that are left burst with the tapped item.
#include "combat/EnemyStates.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

void TapCombat::clearFieldWithItem() {
    BallQueue& bursting = _scratch.tappedBalls;
    for (engine::Ref* object : _balls->snapshot()) {
        auto* ball = static_cast<BallSprite*>(object);
        // A spent ball is in a group or queued already.
        if (ball->enemyType != enemy_type::kSmallBall || ball->playerBall || ball->hit) continue;
        ball->hit = true;
        TapBallSetArray(ball, false);
        bursting.emplace_back(ball);
    }
    _fieldClearedByItem = true;
}
