/*
 * Sets up the tap combat's lists and resets the chain run as turns, attacks and slow time come and
 * go. The run's state in _run is shared with the chain and frame passes, so each reset clears just
 * the fields its moment ends. The bound on slow time goes further and closes the run through
 * ChainEnd and SlowEnd.
 */
#include "tapcombat/TapCombat.h"

#include <algorithm>

#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

TapCombat::TapCombat(QuestBattle& battle)
    : _battle(battle),
      _balls(engine::Array::create()),
      _miniBosses(engine::Array::create()),
      _taps(engine::Array::create()),
      _tapGroups(engine::Array::create()) {
    for (auto& cell : _colCells) cell = engine::Array::create();
}

TapCombat::~TapCombat() = default;

void TapCombat::setTouchRules(const TouchRules& rules) { _rules = rules; }

void TapCombat::addBall(BallSprite* ball) { _balls->addObject(ball); }

void TapCombat::addMiniBoss(EnemyStates* miniBoss) {
    // The mini-boss sits in both lists, so taking it off the field means removing it from both.
    _balls->addObject(miniBoss);
    _miniBosses->addObject(miniBoss);
}

int TapCombat::chainSize() const { return std::max(1, _battle.tuning.chainComboMax); }

void TapCombat::startTurn() {
    _run.hitCount = 0;
    _run.rengekiCount = 0;
    _run.velocityCounterRate = -1;
    _input.missPenaltyTimer = 0;
}

void TapCombat::attackFinished() {
    _run.rengekiCount = 0;
    _run.velocityCounterRate = -1;
    _run.slowActive = false;
}

// The chain count is zeroed before SlowEnd, which would otherwise hand completed chains over to
// the party attack. The frame on which the time runs out still returns true; the next one returns
// false if slow time has ended.
bool TapCombat::runSlowTimeBound(float dt) {
    if (!_run.slowActive) return false;
    _run.slowTimer -= dt;
    if (_run.slowTimer <= 0) {
        _run.rengekiCount = 0;
        ChainEnd();
        SlowEnd();
    }
    return true;
}

bool TapCombat::buttonAttackMode() const { return i_ButtonAttackEnable; }

float TapCombat::statusBarHeight() const {
    const engine::Sprite* bar = _battle.playerStatus ? _battle.playerStatus->getBar() : nullptr;
    return bar ? bar->getContentSize().height : 0;
}
