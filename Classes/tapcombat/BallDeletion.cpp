// Taking balls off the field: with or without an effect, mini-bosses with
// their hit-point window and the attack balls aimed at them, and the pending
// chain groups.
#include "combat/EnemyStates.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace {

using BallList = TapCombat::HeldBalls;

// The returned list holds a reference to each ball, so the balls outlive their removal from the
// source array while a caller walks the copy.
BallList ballsOf(const engine::Array& list) {
    BallList balls;
    balls.reserve(list.count());
    for (engine::Ref* object : list) balls.emplace_back(static_cast<BallSprite*>(object));
    return balls;
}

}  // namespace

// The list must be a copy and not _balls itself, since each pass removes from _balls. Mini-bosses
// and party balls are skipped unless their flag is set, whatever the mode.
void TapCombat::DeleteBallArray(std::span<const engine::RefPtr<BallSprite>> list, int mode, bool withMiniBoss,
                                bool withPartyBalls) {
    for (const engine::RefPtr<BallSprite>& held : list) {
        BallSprite* ball = held.get();
        const bool miniBoss = ball->enemyType == enemy_type::kMiniBoss;
        if ((miniBoss && !withMiniBoss) || (ball->playerBall && !withPartyBalls)) continue;
        // A ball listed twice, or already taken off by an earlier deletion, goes once.
        if (!ball->getParent() && !_balls->containsObject(ball)) continue;

        // Effects are placed while the ball still has its position on the field, before it leaves
        // its parent.
        if (mode == delete_effect::kExplosion && !ball->playerBall) _battle.setExplosion(ball->getPosition());
        if (mode == delete_effect::kElementExplosion && !ball->balkanShot)
            _battle.setDamageExplosion(ball->getPosition(), ball->ballElement);
        if (mode == delete_effect::kComboRemove) _battle.setComboRemoveEffect(ball, ball->getPosition());

        if (ball->enemyType == enemy_type::kSmallBall && !i_noEnemyAfterDisable) zacoAfterRemoveChild(ball);
        if (ball->enemyType == enemy_type::kBonusItem) _battle.bonusBallRemoved(ball);
        ball->removeFromParent();
        if (miniBoss) {
            // The cast relies on each ball of type kMiniBoss being an EnemyStates.
            auto* enemy = static_cast<EnemyStates*>(ball);
            if (_battle.frameScratch) _battle.frameScratch->addObject(enemy);
            // This calls back into DeleteBallArray for the balls aimed at the mini-boss. It runs
            // before the boss leaves _balls, and the held reference in the list keeps the boss
            // alive meanwhile.
            BallTargetDelete(enemy);
            if (_targets.holdTarget == enemy) _targets.holdTarget.reset();
            if (_targets.lockedTarget == enemy) _targets.lockedTarget.reset();
            _miniBosses->removeObject(enemy);
            _battle.spriteHpRemove(enemy);
        }
        // The collision cell keeps its own list of balls, so the ball has to be taken out there
        // too, or the cell would go on listing it.
        if (ball->colData.cellList) ball->colData.cellList->removeObject(ball);
        ball->colData.cellList = nullptr;
        _balls->removeObject(ball);
        _battle.tutorial.ballLeft(ball);
    }
}

void TapCombat::BallAllDelete(engine::Ref*, bool withMiniBoss, bool withPartyBalls) {
    DeleteBallArray(ballsOf(*_balls), delete_effect::kNone, withMiniBoss, withPartyBalls);
}

void TapCombat::TapBallAllDelete(engine::Ref*) {
    // The list is emptied first: a deletion may reach back into the groups.
    const BallList groups = [&] {
        BallList all;
        for (engine::Ref* group : *_tapGroups)
            for (const engine::RefPtr<BallSprite>& ball : ballsOf(*static_cast<engine::Array*>(group))) all.push_back(ball);
        return all;
    }();
    _tapGroups->removeAllObjects();
    // Chain groups go with party balls included, while a mini-boss caught in a group stays on the
    // field.
    DeleteBallArray(groups, delete_effect::kElementExplosion, false, true);
}

// Removes the groups that are too short to count as a chain. With a chain size of 3, a group of
// two is deleted and a group of three stays. The short groups are gathered first because
// _tapGroups must not change while it is walked.
void TapCombat::TapBallArrayDelete_Minimum() {
    const size_t size = static_cast<size_t>(chainSize());
    HeldGroups incomplete;
    for (engine::Ref* object : *_tapGroups)
        if (static_cast<engine::Array*>(object)->count() < size) incomplete.emplace_back(static_cast<engine::Array*>(object));
    for (const engine::RefPtr<engine::Array>& group : incomplete) {
        DeleteBallArray(ballsOf(*group), delete_effect::kNone, false, true);
        _tapGroups->removeObject(group.get());
    }
}

// Drops each ball's hold on the mini-boss before deleting the ball. Collecting first keeps the
// walk over _balls apart from the removals, and with no ball aimed at the boss nothing happens.
void TapCombat::BallTargetDelete(EnemyStates* enemy) {
    BallList aimed;
    for (engine::Ref* object : *_balls) {
        auto* ball = static_cast<BallSprite*>(object);
        if (ball->target == enemy && ball->targetType == enemy_type::kMiniBoss) {
            ball->target.reset();
            aimed.emplace_back(ball);
        }
    }
    DeleteBallArray(aimed, delete_effect::kNone, true, true);
}

void TapCombat::zacoAfterRemoveChild(BallSprite* ball) {
    // The trails are separate sprites and do not leave with the ball, so each is taken off its
    // parent and released here.
    for (engine::RefPtr<engine::Sprite>* trail : {&ball->trailA, &ball->trailB}) {
        if (*trail) (*trail)->removeFromParent();
        trail->reset();
    }
}
