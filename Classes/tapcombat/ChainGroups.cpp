// Chain groups: broken balls gather by element; a group that reaches the
// chain size completes, counts one chain for the run, charges the members of
// its element, switches slow time on or prolongs it, and leaves the field.
#include <cmath>

#include "combat/CharaSprite.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace {

constexpr int kChainCompleteSound = 26;
constexpr float kSlowTimeBound = 999;
// Chain lights fly to this height above a member.
constexpr float kLightAboveMember = 50;

engine::Array* groupOf(engine::Ref* object) { return static_cast<engine::Array*>(object); }

// Needs a group with at least one ball. TapBallSetArray keeps to this by putting a ball into a new
// group before the group joins _tapGroups.
BallSprite* firstBall(const engine::Array& group) { return static_cast<BallSprite*>(group.objectAtIndex(0)); }

}  // namespace

// The ball joins the first group of its element that still has room. Full groups stay in the list
// until doTapBallStep takes them, so they are passed over: with a chain size of 3, a fourth ball
// of one element opens a second group.
void TapCombat::TapBallSetArray(BallSprite* ball, bool takeOut) {
    zacoAfterRemoveChild(ball);
    const size_t size = static_cast<size_t>(chainSize());
    for (engine::Ref* object : *_tapGroups) {
        engine::Array* group = groupOf(object);
        if (group->count() < size && firstBall(*group)->ballElement == ball->ballElement) {
            group->addObject(ball);
            return;
        }
    }
    engine::Array* group = engine::Array::create();
    group->addObject(ball);
    _tapGroups->addObject(group);
    if (takeOut) _balls->removeObject(ball);
}

// Works in three passes: full groups are collected, completed, then removed. _tapGroups is
// therefore not changed while it is walked, and the RefPtr keeps each group alive until its
// removal is done.
void TapCombat::doTapBallStep(float) {
    const size_t size = static_cast<size_t>(chainSize());
    HeldGroups completed;
    for (engine::Ref* object : *_tapGroups)
        if (groupOf(object)->count() >= size) completed.emplace_back(groupOf(object));
    for (const engine::RefPtr<engine::Array>& group : completed) completeGroup(*group);
    for (const engine::RefPtr<engine::Array>& group : completed) _tapGroups->removeObject(group.get());
}

// Handles one full group, which must not be empty since its first ball gives the element. Each
// completion in a step counts separately, so two groups filled together make two SlowStart calls,
// the first possibly opening the run and the second prolonging it.
void TapCombat::completeGroup(engine::Array& group) {
    if (_battle.sound) _battle.sound->Effect(kChainCompleteSound);
    const int element = firstBall(group)->ballElement;
    if (!_battle.ElementAttackAlloc(element)) _battle.queueLeaderElementAttack(element);
    _battle.addChargeAttrCount(element);

    if (_run.slowActive) {
        _run.slowTimer = kSlowTimeBound;
        _run.slowRate += _battle.tuning.rengekiUpTime;
    } else {
        // The first completion of a run clears what the last run left behind, since SlowEnd does
        // not reset the count. This has to precede SlowStart, which adds to rengekiCount; the rate
        // of -1 lets a table value of 0 or more count as a rise.
        _run.rengekiCount = 0;
        _run.velocityCounterRate = -1;
        _run.slowTimer = kSlowTimeBound;
        _run.slowActive = true;
        _run.slowRate = _battle.tuning.slowRate;
        _run.lastTapElement = element;
    }
    SlowStart(false, true, element);
    // A refill, not an addition: with a rengekiTime of 3, a completion at 0.4 s left sets the
    // timer to 3, not 3.4.
    _run.chainTimer = _battle.tuning.rengekiTime;

    // The balls are gathered first and deleted in one call afterwards, so the walk over the group
    // is finished before DeleteBallArray starts.
    HeldBalls balls;
    for (engine::Ref* object : group) {
        auto* ball = static_cast<BallSprite*>(object);
        _battle.setComboSetEffect(ball, ball->getPosition());
        sendChainLight(ball, element);
        ball->chained = true;
        balls.emplace_back(ball);
    }
    DeleteBallArray(balls, delete_effect::kNone, false, true);
}

// Sends one light to every member of the element, so two matching members get two lights from one
// ball. With no match a single light goes to the place of party number 0, and the ball still shows
// one.
void TapCombat::sendChainLight(BallSprite* ball, int element) {
    bool sent = false;
    for (engine::Ref* object : *_battle.partyMembers) {
        auto* member = static_cast<CharaSprite*>(object);
        if (member->element != element) continue;
        _battle.setExplosionTo(ball->getPosition(), member->getPosition() + engine::Vec2(0, kLightAboveMember));
        sent = true;
    }
    if (!sent)
        _battle.setExplosionTo(ball->getPosition(), CharaSprite::PositionAtNumber(0) + engine::Vec2(0, kLightAboveMember));
}
