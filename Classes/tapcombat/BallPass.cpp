// The ball pass of the frame update: party balls fly to their targets and
// hand their hits to the damage code; enemy balls and mini-bosses move,
// re-join their collision cells and leave at the sides; and balls that reach
// the bottom line burst on a shield or hurt the player.
#include <cmath>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/actions/Actions.h"
#include "host/HostGlobals.h"
#include "presentation/RemoveNodeAction.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace {

// Ghost images of an attack ball: one every 0.03 s (of doubled time in a speed change).
constexpr float kGhostInterval = 0.03f;
// Scales both the ghost timer and the ghost's fade, so in a speed change a ghost fades over 0.8 s
// instead of 0.4 s.
constexpr float kGhostSpeedChangeFactor = 2.0f;
constexpr float kGhostFadeSeconds = 0.4f;
// An attack ball arriving far above or beside its target is put onto it.
constexpr float kArrivalClampAbove = 30;
// Measured to either side of the target; a smaller offset is kept, so balls still land spread
// around the target's centre.
constexpr float kArrivalClampBeside = 100;
// Balls leave the field beyond these x.
constexpr float kLeftLimit = -300;
// As far beyond the right edge of the 640 wide screen as the left limit is beyond 0.
constexpr float kRightLimit = 940;
// The shield line and the player's line.
constexpr int kShieldLineY = 270;
// Lies below the shield line, so a falling ball meets a raised shield before it can hurt the
// player.
constexpr int kPlayerLineY = 235;
constexpr float kMiniBossEdgeInset = 20;
constexpr float kHpWindowAbove = 75;
constexpr int kLaneCount = 3;
constexpr float kScreenWidth = 640;
constexpr float kProtectionSeconds = 3;
constexpr int kHitSound = 20;
constexpr int kChainLostSound = 27;

// Splits the width at about 213.3 and 426.7. Positions off the screen fall into the outer lanes,
// so the result is a valid lane index for every ball between the side limits.
int laneOf(float x) {
    if (x < kScreenWidth / kLaneCount) return 0;
    if (x < 2 * kScreenWidth / kLaneCount) return 1;
    return 2;
}

// The square around the ball's centre: with the radius of 50, a ball at (320, 400) gives a 100 by
// 100 box from (270, 350).
engine::Rect ballBox(const BallSprite& ball) {
    const float r = BallSprite::radius();
    return {ball.getPositionX() - r, ball.getPositionY() - r, 2 * r, 2 * r};
}

}  // namespace

// Party balls advance by dt, all others by ballDt, so the two sides can run at different speeds.
// Balls that are done are only put into removeQueue here; taking them off is left to the caller.
void TapCombat::moveBalls(float dt, float ballDt, BallQueue& removeQueue) {
    const TurnState& turn = _battle.turn;
    // Any one of the three stops holds the enemy balls in place. Their cells are then left as they
    // are too, but the bottom line test below still runs.
    const bool enemyBallsHeld = _battle.skillStopActive() || turn.attackStopActive || _rules.enemyBallFreeze;
    // The walk holds every ball it may still reach (the engine's walk rule).
    std::vector<engine::RefPtr<engine::Ref>>& walk = _scratch.ballWalk;
    walk.assign(_balls->items().begin(), _balls->items().end());
    for (const engine::RefPtr<engine::Ref>& object : walk) {
        auto* ball = static_cast<BallSprite*>(object.get());
        // A ball taken off by an earlier one's hit (a stage that ended, a run lost) is left alone.
        if (!ball->getParent()) continue;
        if (ball->playerBall) {
            movePartyBall(ball, dt, removeQueue);
            continue;
        }
        if (!enemyBallsHeld) {
            // The move comes first, because the meter, the collision cells and the side test all
            // use the new position.
            ball->move(ballDt);
            if (ball->enemyType == enemy_type::kMiniBoss) {
                auto* miniBoss = static_cast<EnemyStates*>(ball);
                if (miniBoss->hpMeter)
                    miniBoss->hpMeter->setPosition(miniBoss->getPosition() + engine::Vec2(0, kHpWindowAbove));
            }
            setObjectColArray(ball, &ball->colData, ballBox(*ball));
            if (ball->getPositionX() < kLeftLimit || ball->getPositionX() > kRightLimit) removeQueue.emplace_back(ball);
        }
        // While a party attack is active, no ball can burst on the shield or hurt the player,
        // however low it is.
        if (!turn.attackActive) enemyBallAtBottom(ball, removeQueue);
    }
    // Drops the references, so that balls removed later are not kept alive by the scratch list
    // until the next frame.
    walk.clear();
}

// Leaves the ghost trail on the way and ends the flight once the ball has risen past its target.
// Vulcan shots and second element balls leave no ghosts.
void TapCombat::movePartyBall(BallSprite* ball, float dt, BallQueue& removeQueue) {
    ball->move(dt);
    if (!ball->balkanShot) {
        const float factor = _battle.turn.speedChangeActive ? kGhostSpeedChangeFactor : 1.0f;
        ball->ghostTimer += dt * factor;
        if (ball->ghostTimer > kGhostInterval && !ball->subElement) {
            engine::Sprite* ghost = ball->getCharaBallAfter();
            ghost->setPosition(ball->getPosition());
            // The ghost removes itself when its fade ends; nothing else here keeps track of it.
            ghost->runAction(engine::Sequence::create(engine::FadeOut::create(kGhostFadeSeconds * factor),
                                                      RemoveNodeAction::create(ghost, true)));
            ghost->runAction(BallSprite::getRotateAnime(factor, ghost->getScaleX(), ghost->getScaleY()));
            if (ball->getParent()) ball->getParent()->addChild(ghost, ball->getZOrder() - 1);
            // Subtracting keeps the remainder for the next ghost. In a speed change a dt of 0.016
            // counts as 0.032, which leaves one ghost and carries 0.002 over.
            ball->ghostTimer -= kGhostInterval;
        }
    }
    if (!ball->target) return;
    _battle.finishingSlowMotion(ball);
    // Arrival is judged by height alone, so the ball may still be off to the side;
    // partyBallArrives corrects that.
    if (ball->getPositionY() > ball->target->getPositionY()) partyBallArrives(ball, removeQueue);
}

// Deals the hit, credits it to the party member, shows the burst and queues the ball. The battle
// end checks come last because they depend on the damage already dealt.
void TapCombat::partyBallArrives(BallSprite* ball, BallQueue& removeQueue) {
    // A reference of its own keeps the enemy readable after the damage code, even if the hit takes
    // it out of the battle.
    engine::RefPtr<EnemyStates> target = ball->target;
    const engine::Vec2 aim = target->getPosition();
    // With a target at y 600, a ball at 640 is put back to 600, while one at 620 bursts where it
    // is.
    if (ball->getPositionY() > aim.y + kArrivalClampAbove) ball->setPositionY(aim.y);
    if (std::fabs(ball->getPositionX() - aim.x) > kArrivalClampBeside) ball->setPositionX(aim.x);

    const double dealt =
        _battle.atkEnemyDmg(target.get(), ball->ballElement, ball->damage, aim.y, ball->balkanShot, false, false);
    const size_t memberIndex = static_cast<size_t>(std::max(0, ball->memberIndex));
    // A negative result is raised to 0 first, since converting a negative double to an unsigned
    // integer is undefined.
    if (auto* member = _battle.partyMembers->at<CharaSprite>(memberIndex))
        member->damageDealt += static_cast<uint64_t>(std::max(0.0, dealt));
    if (ball->balkanShot) {
        _battle.setBalkanExplosion(&_battle, ball->getPosition());
    } else {
        _battle.setExplosionEvolution(&_battle, ball->getPosition());
        if (ball->ballElement == target->element) _battle.showWeakHit(target.get(), ball->ballElement);
    }
    removeQueue.emplace_back(ball);
    // A target that has left the enemy list needs no further checks from this ball.
    if (!_battle.enemies->containsObject(target.get())) return;
    if (!_battle.turn.attackActive) _battle.LowHPCheck();
    _battle.judgeEnemyAllDeath();
}

// Tests two lines in turn: below 270 a shield of the ball's lane and element can stop it, and
// below 235 it reaches the player. Between them an unshielded ball just flies on.
void TapCombat::enemyBallAtBottom(BallSprite* ball, BallQueue& removeQueue) {
    const bool miniBoss = ball->enemyType == enemy_type::kMiniBoss;
    int yb = truncateToInt(ball->getPositionY());
    // A mini-boss is measured 20 points above its lower edge. With a height of 200, a centre at y
    // 349 gives 349 - 80 = 269 and has reached the shield line.
    if (miniBoss) yb = truncateToInt(yb - (ball->getContentSize().height / 2 - kMiniBossEdgeInset));
    if (yb >= kShieldLineY) return;

    if (_battle.shieldUp(ball->ballElement, laneOf(ball->getPositionX()))) {
        if (miniBoss) destroyMiniBossAtLine(static_cast<EnemyStates*>(ball));
        else _battle.setTapExplosion(ball->getPosition());
        removeQueue.emplace_back(ball);
        return;
    }
    if (yb >= kPlayerLineY) return;

    MyStates* player = _battle.playerStatus;
    // The protection after a hit spares the player from balls, but not from a mini-boss.
    if (player && player->protectionTime > 0 && !miniBoss) {
        _battle.setTapExplosion(ball->getPosition());
    } else {
        playerTakesHit(ball);
    }
    removeQueue.emplace_back(ball);
    if (!player || player->hp > 0 || QuestBattle::s_MutekiFlag) return;
    // The revive is tried first. If the game over step is already on, a further ball in the same
    // pass must not reset its phaseStep.
    if (_battle.reviveWithOneUp() || _battle.phase.gameOverStepSchedule.on) return;
    // The phases stand still; the game over step runs on to its continue dialog.
    _battle.phase.pauseFlag = true;
    _battle.phase.phaseStep = 0;
    _battle.setGameOverStepSchedule(true);
}

// Damage comes before the protection window opens, so this hit counts in full and later balls meet
// the protection.
void TapCombat::playerTakesHit(BallSprite* ball) {
    const bool miniBoss = ball->enemyType == enemy_type::kMiniBoss;
    _battle.myStatesDmg(truncateToInt(ball->damage), ball->ballElement, -1, false);
    // A mini-boss that hits during protection does not renew the window; every other hit sets it
    // to the full 3 seconds.
    if (MyStates* player = _battle.playerStatus; player && !(miniBoss && player->protectionTime > 0))
        player->protectionTime = kProtectionSeconds;
    _battle.setExplosionEvolution(&_battle, ball->getPosition());
    if (_battle.sound) _battle.sound->Effect(kHitSound);
    if (!buttonAttackMode()) return;
    loseChainRunToHit();
    if (miniBoss) destroyMiniBossAtLine(static_cast<EnemyStates*>(ball));
}

// Marks the mini-boss dead and lowers the count before the tutorial and the label are told, so
// both see the new state. It does not remove the ball; enemyBallAtBottom queues it.
void TapCombat::destroyMiniBossAtLine(EnemyStates* miniBoss) {
    miniBoss->hp = 0;
    miniBoss->dead = true;
    _battle.phase.miniBossesLeft -= 1;
    _battle.tutorial.enemyDied(miniBoss);
    _battle.setMiniBossLabel(_battle.phase.miniBossesLeft);
    _battle.setExplosionEvolution(&_battle, miniBoss->getPosition());
    if (_battle.sound) _battle.sound->Effect(kHitSound);
}

void TapCombat::loseChainRunToHit() {
    // Read before the reset below, because it decides whether there was a chain to lose.
    const int chainsHeld = _run.rengekiCount;
    _run.rengekiCount = 0;
    _battle.pendingElementAttacks->removeAllObjects();
    ChainEnd();
    SlowEnd();
    _battle.resetChargeAttrCount();
    // The resets above are done in any case; the members' power, the sound and the break effect
    // matter only if at least one chain was held.
    if (chainsHeld <= 0) return;
    for (engine::Ref* member : *_battle.partyMembers) static_cast<CharaSprite*>(member)->removePower();
    if (_battle.sound) _battle.sound->Effect(kChainLostSound);
    _battle.setChainBreakEffect();
}
