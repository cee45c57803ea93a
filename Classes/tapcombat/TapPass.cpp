// The tap pass of the frame update: each tap is tested once against the
// balls of its collision cells (or, in button-attack mode with chains in
// hand, against the enemies it may lock), breaks what it hits, and expires.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "combat/EnemyStates.h"
#include "host/HostGlobals.h"
#include "presentation/ChargPoint.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/Element_Number.h"
#include "tapcombat/TapCombat.h"
#include "tapcombat/TapSprite.h"

namespace {

// Half the side of the square around an enemy that a tap locks.
constexpr float kLockSquareHalf = 60;
// Half the side of a skill projectile's hit square.
constexpr float kSkillBallHalf = 32;
// Hit margin factors: chain taps, Straight and ZigZag balls, every other pattern.
constexpr float kChainTapMargin = 1.0f;
constexpr float kSlowPatternMargin = 0.8f;
constexpr float kOtherPatternMargin = 1.2f;
constexpr float kChainTapRadius = 15;
constexpr engine::Color3B kSpentTint{100, 100, 100};
// Break sounds by the chains already in the run: none, one, two, more.
constexpr int kBreakSounds[] = {23, 29, 30, 31};
constexpr int kSkillCheckBreak = 5;
constexpr float kPraiseScale = 1.1f;
// Praise by the balls broken since the last miss: more than 11, more than 5, else.
constexpr int kGreatAbove = 5;
constexpr int kExcellentAbove = 11;

bool takesTargets(int touchMode) { return touchMode == touch_mode::kAll || touchMode == touch_mode::kTargetsOnly; }
bool takesBalls(int touchMode) { return touchMode == touch_mode::kAll || touchMode == touch_mode::kBallsOnly; }

engine::Rect square(engine::Vec2 centre, float half) {
    return {centre.x - half, centre.y - half, 2 * half, 2 * half};
}

engine::Rect hitBox(const BallSprite& ball, const TapSprite& tap) {
    if (ball.skillBall) return square(ball.getPosition(), kSkillBallHalf);
    float factor = kOtherPatternMargin;
    if (tap.mode != kFingerTap) factor = kChainTapMargin;
    else if (ball.moveType == move_type::kStraight || ball.moveType == move_type::kZigZag) factor = kSlowPatternMargin;
    return square(ball.getPosition(), BallSprite::radius() + static_cast<float>(tap.tapRadius) * factor);
}

// The largest half side any ball's hit box can have for this tap.
float widestHitHalf(const TapSprite& tap) {
    float half = kSkillBallHalf;
    for (float factor : {kChainTapMargin, kSlowPatternMargin, kOtherPatternMargin})
        half = std::max(half, BallSprite::radius() + static_cast<float>(tap.tapRadius) * factor);
    return half;
}

// Whether the ball stands so far from the tap that no hit box can reach it:
// a cheap test on the position alone, with room for the rounding of the
// boxes' edges (values that are no number are never far).
bool surelyOutOfReach(const BallSprite& ball, engine::Vec2 point, float widestHalf) {
    const engine::Vec2 centre = ball.getPosition();
    auto far = [widestHalf](float a, float b) {
        const double reach = static_cast<double>(widestHalf) + 1 + 1e-6 * (std::fabs(double{a}) + std::fabs(double{b}));
        return std::fabs(double{a} - double{b}) > reach;
    };
    return far(centre.x, point.x) || far(centre.y, point.y);
}

template <class T>
void queueOnce(std::vector<engine::RefPtr<T>>& queue, T* object) {
    if (std::none_of(queue.begin(), queue.end(), [object](const engine::RefPtr<T>& queued) { return queued == object; }))
        queue.emplace_back(object);
}

}  // namespace

void TapCombat::testTap(TapSprite* tap, float dt, BallQueue& ballQueue, TapQueue& tapQueue) {
    const bool mayLock = _run.rengekiCount >= 1 && tap->mode == kFingerTap && buttonAttackMode() &&
                         takesTargets(_rules.touchMode);
    if (!(mayLock && lockEnemyWithTap(tap))) testTapAgainstBalls(tap, ballQueue, tapQueue);
    expireTap(tap, dt, tapQueue);
}

bool TapCombat::lockEnemyWithTap(TapSprite* tap) {
    const engine::Vec2 point = tap->getPosition();
    const bool filtered = _rules.touchMode == touch_mode::kTargetsOnly && _rules.touchElementFilter != Element_All;
    auto lockable = [&](EnemyStates* enemy, int element) {
        if (_rules.tutorialTargetOnly && _rules.tutorialTarget.get() != enemy) return false;
        if (filtered && element != _rules.touchElementFilter) return false;
        return enemy->hp > 0 && square(enemy->getPosition(), kLockSquareHalf).containsPoint(point);
    };
    auto lock = [&](EnemyStates* enemy, int index) {
        _targets.lockedTarget = enemy;
        _targets.lockedTargetChosen = true;
        _targets.lockedTargetIndex = index;
        buttonAttack(nullptr);
        return true;
    };
    int index = 0;
    for (engine::Ref* object : *_battle.enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (lockable(enemy, enemy->element)) return lock(enemy, index);
        ++index;
    }
    for (engine::Ref* object : *_miniBosses) {
        auto* miniBoss = dynamic_cast<EnemyStates*>(object);
        if (miniBoss && miniBoss->enemyType == enemy_type::kMiniBoss && lockable(miniBoss, miniBoss->ballElement))
            return lock(miniBoss, -1);
    }
    return false;
}

void TapCombat::testTapAgainstBalls(TapSprite* tap, BallQueue& ballQueue, TapQueue& tapQueue) {
    if (!tap->colData.cellList) {
        const float r = tap->radius();
        const engine::Vec2 p = tap->getPosition();
        setObjectColArray(tap, &tap->colData, {p.x - r, p.y - r, 2 * r, 2 * r});
    }
    const engine::Vec2 point = tap->getPosition();
    const float widestHalf = widestHitHalf(*tap);
    // The cells hold the candidates until the tap hits one; from then on the
    // hold keeps every ball still to be tested alive (the engine's walk rule).
    std::vector<BallSprite*>& candidates = _scratch.tapCandidates;
    BallQueue& held = _scratch.heldCandidates;
    collectTapCandidates(tap, candidates);
    for (size_t index = 0; index < candidates.size(); ++index) {
        BallSprite* ball = candidates[index];
        if (surelyOutOfReach(*ball, point, widestHalf)) continue;
        if (ball->hit || ball->playerBall || !ball->getParent() || !hitBox(*ball, *tap).containsPoint(point)) continue;
        auto holdTheRest = [&] {
            if (held.empty()) held.assign(candidates.begin() + static_cast<std::ptrdiff_t>(index), candidates.end());
        };
        switch (ball->enemyType) {
        case enemy_type::kSmallBall:
        case enemy_type::kBonusItem: {
            if (ball->skillBall || !takesBalls(_rules.touchMode)) break;
            if (_rules.touchMode == touch_mode::kBallsOnly && _rules.touchElementFilter != Element_All &&
                ball->ballElement != _rules.touchElementFilter)
                break;
            if (_rules.tutorialTargetOnly && _rules.tutorialTarget.get() != ball) break;
            if (tap->mode != kFingerTap && ball->ballElement != tap->mode) break;
            if (tap->firstElement != 0 && ball->ballElement != tap->firstElement) break;
            holdTheRest();
            if (ball->enemyType == enemy_type::kBonusItem) {
                _battle.bonusItemTapped(ball, tap->tapHits == 0);
                ball->hit = true;
                queueOnce(ballQueue, ball);
                queueOnce(tapQueue, tap);
            } else {
                breakBall(tap, ball);
                queueOnce(tapQueue, tap);
            }
            break;
        }
        case enemy_type::kMiniBoss: {
            if (_rules.tutorialTargetOnly && _rules.tutorialTarget.get() != ball) break;
            if (!takesTargets(_rules.touchMode)) break;
            if (_rules.touchMode == touch_mode::kTargetsOnly && _rules.touchElementFilter != Element_All &&
                ball->ballElement != _rules.touchElementFilter)
                break;
            if (auto* miniBoss = dynamic_cast<EnemyStates*>(ball)) {
                _targets.holdTargetActive = true;
                _targets.holdTargetIndex = -1;
                _targets.holdTarget = miniBoss;
            }
            break;
        }
        default:
            break;
        }
    }
    candidates.clear();
    held.clear();
}

void TapCombat::breakBall(TapSprite* tap, BallSprite* ball) {
    const int element = ball->ballElement;
    const engine::Vec2 position = ball->getPosition();
    ball->setColor(kSpentTint);
    ball->velocity = {0, 0};
    ball->hit = true;
    ball->chained = false;
    ball->reLoadEnemyTexture(true);
    ball->stopAllActions();

    if (!_battle.attackBoostActive()) {
        if (tap->mode != kFingerTap) _battle.setSpeedHitEffect(tap->getPosition(), position, 0, -1);
        setTapEffect(position, element, kChainTapRadius + std::max(0.0f, _battle.tapEffectBonusSum()), false);
    }
    if (tap->tapHits == 0 && _battle.sound) {
        const int lastSound = static_cast<int>(std::size(kBreakSounds)) - 1;
        _battle.sound->Effect(kBreakSounds[std::min(_run.rengekiCount.get(), lastSound)]);
    }

    _run.hitCount += 1;
    tap->tapHits += 1;
    tap->firstElement = element;

    if (!_battle.tuning.rengekiDefElementOK && element != _run.lastTapElement) TapBallAllDelete(nullptr);
    _run.lastTapElement = element;
    if (_battle.chargeLamps) _battle.chargeLamps->chargeLamp(element);
    TapBallSetArray(ball, false);
    if (!_run.chainActive) {
        _run.chainActive = true;
        _run.chainTimer = _battle.tuning.rengekiTime;
    }
    ChainStart(_run.lastTapElement, true);
    if (i_AutoBalkan) _battle.launchBalkan(_battle.tuning.balkanPower, _battle.randomEnemy());

    const int praise = _run.hitCount > kExcellentAbove ? 2 : _run.hitCount > kGreatAbove ? 1 : 0;
    _battle.setMissSpriteEffect(praise, tap->getPosition(), kPraiseScale, element);
    _battle.setDamageExplosion(position, element);

    _battle.tutorial.ballBroken(ball);
    _battle.skillcheck_party(kSkillCheckBreak, element, 0);
}

void TapCombat::expireTap(TapSprite* tap, float dt, TapQueue& tapQueue) {
    tap->life -= dt;
    if (tap->life > 0) return;
    if (tap->tapHits == 0 && tap->mode == kFingerTap) {
        _run.hitCount = 0;
        if (_battle.tuning.missToChainEnd) TapBallAllDelete(nullptr);
        _input.missPenaltyTimer += _battle.tuning.missTapPenalty;
    }
    queueOnce(tapQueue, tap);
}
