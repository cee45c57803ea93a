// The tap combat's state and its owner: every ball on the field, the
// mini-bosses among them, the live taps, the collision cells, the pending
// chain groups, the chain run with its slow time, and the rapid-fire and
// button-attack targets. Only the code in Classes/tapcombat changes this
// state; the rest of the battle reads it through the const views below and
// changes it through the operations.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/ObjectPool.h"
#include "engine/base/Ref.h"
#include "guard/GuardedValue.h"
#include "presentation/BattlePictureCache.h"
#include "tapcombat/COL_DATA.h"
#include "tapcombat/Element_Number.h"
#include "tapcombat/FramePassScratch.h"

namespace engine {
class Node;
}  // namespace engine

class BallSprite;
class EnemyStates;
class QuestBattle;
class TapSprite;

// The chain run: chains ("rengeki") completed in this run and the slow time
// they switch on.
// The combo counts are watched by the tamper guard.
struct ChainRun {
    guard::GuardedValue<int32_t> rengekiCount = 0;  // chains of the current run; 0 at turn start and after each attack
    guard::GuardedValue<int32_t> maxRengeki = 0;    // the largest rengekiCount of the battle
    bool chainActive = false;
    float chainTimer = 0;  // seconds left in the run
    bool slowActive = false;
    float slowRate = 1;    // time scale of enemy balls and the tap clock in slow time
    float slowTimer = 0;   // upper bound of slow time
    float velocityCounterRate = -1;  // counter multiplier the run reached
    guard::GuardedValue<int32_t> hitCount = 0;  // balls broken since the last miss or run end
    int lastTapElement = 0;  // element of the last ball broken or chain completed
};

// Touches and the miss penalty.
struct TapInput {
    engine::Vec2 touchPoint;  // last touch position, design points
    float missPenaltyTimer = 0;  // seconds in which touches make no tap
};

// Rapid fire at a held target and the target locked in button-attack mode.
// The links retain the enemy, so they never dangle; whether it still lives
// is read from its hit points.
struct TargetLinks {
    bool holdTargetActive = false;
    int holdTargetIndex = 0;  // index in the enemies, -1 for a mini-boss
    float holdFireTimer = 0;
    engine::RefPtr<EnemyStates> holdTarget;
    bool lockedTargetChosen = false;
    int lockedTargetIndex = 0;
    engine::RefPtr<EnemyStates> lockedTarget;
};

// Which touches count (the tutorial commands change these).
namespace touch_mode {
inline constexpr int kAll = -1;
inline constexpr int kNone = 0;
inline constexpr int kBallsOnly = 1;
inline constexpr int kTargetsOnly = 2;
}  // namespace touch_mode

struct TouchRules {
    int touchMode = touch_mode::kAll;
    int touchElementFilter = Element_All;  // in modes 1 and 2 only this element counts
    bool tutorialTargetOnly = false;
    engine::RefPtr<engine::Node> tutorialTarget;
    int tutorialTargetKind = 0;
    bool enemyBallFreeze = false;  // enemy balls do not move
};

// What a deletion shows at each ball (DeleteBallArray's mode).
namespace delete_effect {
inline constexpr int kNone = 0;
inline constexpr int kExplosion = 1;
inline constexpr int kElementExplosion = 2;
inline constexpr int kComboRemove = 3;
}  // namespace delete_effect

class TapCombat {
public:
    static constexpr int kCellCount = 3;

    explicit TapCombat(QuestBattle& battle);
    ~TapCombat();
    TapCombat(const TapCombat&) = delete;
    TapCombat& operator=(const TapCombat&) = delete;

    // Every ball on the field, enemy and party alike.
    const engine::Array& balls() const { return *_balls; }
    // The mini-bosses on the field (also in balls()).
    const engine::Array& miniBosses() const { return *_miniBosses; }
    // The live taps.
    const engine::Array& taps() const { return *_taps; }
    // Pending chain groups: arrays of spent balls of one element, in breaking order.
    engine::Array& tapGroups() const { return *_tapGroups; }
    // Collision cell 0 (straddling x = 320), 1 (left half) or 2 (right half).
    const engine::Array& colCell(int index) const { return *_colCells[static_cast<size_t>(index)]; }

    const ChainRun& chainRun() const { return _run; }
    const TapInput& input() const { return _input; }
    const TargetLinks& targets() const { return _targets; }
    // The lock lost its enemy: attack balls choose their targets again.
    void dropLockedTarget() { _targets.lockedTargetChosen = false; }
    const TouchRules& touchRules() const { return _rules; }
    void setTouchRules(const TouchRules& rules);

    // Puts a ball on the field (an enemy ball, a bonus item, an attack ball
    // or a vulcan shot); the caller adds it to the layer.
    void addBall(BallSprite* ball);
    // Puts a mini-boss on the field: it joins the balls and the mini-bosses.
    void addMiniBoss(EnemyStates* miniBoss);

    // Balls a chain group needs: the host's chain size, at least 1.
    int chainSize() const;

    // A new turn's tap phase: no hits, no chains, no penalty, counter reset.
    void startTurn();
    // The party attack is over: the run's chains are spent, the counter
    // multiplier is reset and slow time is off.
    void attackFinished();
    // Slow time's upper bound runs down by `dt` while slow time lasts; when it
    // runs out the run loses its chains and ends. True while slow time lasts.
    bool runSlowTimeBound(float dt);

    // Touch handlers; points in design coordinates. Cancel is End.
    void touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point);
    void touchEnded(engine::Vec2 point);

    // Makes a tap at `point`: mode 0 a finger tap, else a chain tap of that
    // element; radius -1 takes the battle's tap size.
    void setTapEffect(engine::Vec2 point, int mode, float radius, bool unused);
    // Puts an object into the collision cell its box selects.
    void setObjectColArray(engine::Ref* object, COL_DATA* colData, engine::Rect box);
    void DeleteTapArray(const std::vector<engine::RefPtr<TapSprite>>& list);
    void DeleteTapArray_All();

    // The frame update's passes after the phase dispatcher: the miss
    // penalty, the taps against the balls, the chain completion, and every
    // ball's move, removal and arrival.
    void doFramePass(float dt);

    // Chain groups and the chain run.
    void TapBallSetArray(BallSprite* ball, bool takeOut);
    void doTapBallStep(float dt);
    void ChainStart(int element, bool show);
    void ChainEnd();
    void doChainPhase(float dt);
    void SlowStart(bool unused, bool show, int element);
    // Ends slow time; with chains completed, hands over to the party attack.
    void SlowEnd();
    bool Rengeki_CounterUpCheck(int count);
    float getCounterValue() const;
    // Ends the chain run at once (button-attack mode's enemy tap).
    void buttonAttack(engine::Ref* sender);
    // The turn time ran out with chains pending: they become a counter attack.
    void startCounterAttack();
    // Rapid fire at a held target, with the tap phase's timer step.
    void doHoldFire(float dt);

    // Chain display.
    void ChargeLabelEnable(int count, bool show, bool pulse);
    void ChainTime_Ref();

    // Deletion.
    // Balls and chain groups held while the field changes; from the object
    // pool, as breaks and chains list them many times a second.
    template <class T>
    using Held = std::vector<engine::RefPtr<T>, engine::object_pool::Allocator<engine::RefPtr<T>>>;
    using HeldBalls = Held<BallSprite>;
    using HeldGroups = Held<engine::Array>;
    void DeleteBallArray(std::span<const engine::RefPtr<BallSprite>> list, int mode, bool withMiniBoss,
                         bool withPartyBalls);
    void BallAllDelete(engine::Ref* sender, bool withMiniBoss, bool withPartyBalls);
    void TapBallAllDelete(engine::Ref* sender);
    void TapBallArrayDelete_Minimum();
    void BallTargetDelete(EnemyStates* enemy);
    void zacoAfterRemoveChild(BallSprite* ball);
    // The rapid fire stops and the attack balls flying at its target go.
    void releaseHoldTarget();

    // Counts of the balls on the field: enemy balls that are not spent (of
    // one element, or any for 6), the party's attack balls still flying, and
    // the mini-bosses whatever their state.
    int AliveBallCount(int element) const;
    // AliveBallCount(6) > 0, without counting them all.
    bool anyEnemyBallLeft() const;
    int AliveBallCount_PlayerAttack() const;
    int AliveBallCount_MiniBoss() const;
    // The element 1..5 whose party members hold the most attack power.
    int getMostPowerElement() const;

    // The screen overlay of a member skill's slow or stop effect; overlapping
    // uses share one overlay.
    void setSlowEffect(bool end, float duration);

    // Member skills on the field (SkillFieldEffects.cpp); `targetElement` is
    // the skill's element filter, 6 for every element.
    // Enemy balls in flight (no mini-bosses, no skill projectiles) of a
    // targeted element take `element`, with their picture and a flash.
    void changeEnemyBallElements(int targetElement, int element);
    // Mini-bosses of a targeted element leave without effects, each giving
    // way to bonus item `itemId` at its place.
    void turnMiniBossesIntoItems(int targetElement, int itemId);
    // Small enemy balls in flight of a targeted element are broken into
    // chain groups and burst; groups that are not full go.
    void breakEnemyBalls(int targetElement);
    // A skill's chain of `element`: when no ball was broken in this run, all
    // three lamps light, the chain display opens and the element becomes the
    // last one tapped.
    void skillChainStart(int element);

    // The clear item was tapped (BonusFieldClear.cpp): every small enemy ball
    // in flight is broken into a chain group and joins the tap pass's balls
    // that burst; after the pass the groups that are not full go.
    void clearFieldWithItem();

private:
    using BallQueue = std::vector<engine::RefPtr<BallSprite>>;
    using TapQueue = std::vector<engine::RefPtr<TapSprite>>;

    void testTap(TapSprite* tap, float dt, BallQueue& ballQueue, TapQueue& tapQueue);
    bool lockEnemyWithTap(TapSprite* tap);
    void testTapAgainstBalls(TapSprite* tap, BallQueue& ballQueue, TapQueue& tapQueue);
    // Fills `candidates` with the balls of the tap's collision cells.
    void collectTapCandidates(const TapSprite* tap, std::vector<BallSprite*>& candidates) const;
    void breakBall(TapSprite* tap, BallSprite* ball);
    void expireTap(TapSprite* tap, float dt, TapQueue& tapQueue);
    void setTapRing(engine::Vec2 point);
    void setTapLight(engine::Vec2 point);

    void moveBalls(float dt, float ballDt, BallQueue& removeQueue);
    void movePartyBall(BallSprite* ball, float dt, BallQueue& removeQueue);
    void partyBallArrives(BallSprite* ball, BallQueue& removeQueue);
    void enemyBallAtBottom(BallSprite* ball, BallQueue& removeQueue);
    void playerTakesHit(BallSprite* ball);
    void destroyMiniBossAtLine(EnemyStates* miniBoss);
    void loseChainRunToHit();

    void completeGroup(engine::Array& group);
    // A completed chain's light flies from the ball to the members of its element.
    void sendChainLight(BallSprite* ball, int element);
    void hideChainDisplay();
    bool buttonAttackMode() const;
    // Height of the player's hit-point bar picture, which tops the status area.
    float statusBarHeight() const;

    QuestBattle& _battle;
    // The battle's pictures, each looked up once while the battle (and so
    // its tap combat) lives.
    BattlePictureCache _pictures;
    engine::RefPtr<engine::Array> _balls;
    engine::RefPtr<engine::Array> _miniBosses;
    engine::RefPtr<engine::Array> _taps;
    engine::RefPtr<engine::Array> _tapGroups;
    std::array<engine::RefPtr<engine::Array>, kCellCount> _colCells;
    ChainRun _run;
    TapInput _input;
    TargetLinks _targets;
    TouchRules _rules;
    int _slowOverlayUses = 0;
    // The clear item was tapped in this tap pass.
    bool _fieldClearedByItem = false;
    FramePassScratch _scratch;
};
