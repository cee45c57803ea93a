// The touch handlers of the quest battle: every touch is logged for the
// host; in the tap phase a touch makes a tap, in button-attack mode it can
// hold an enemy for rapid fire, and its end can open a member's skill or cut
// the turn start countdown short.
#include <cmath>
#include <cstdio>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "quest/QuestBattle.h"
#include "tapcombat/Element_Number.h"
#include "tapcombat/TapCombat.h"
#include "tapcombat/TapSprite.h"

namespace {

// Half the side of the square around an enemy that a touch holds for rapid fire.
constexpr float kHoldSquareHalf = 50;
// The turn start countdown can be cut short once it has run this long.
constexpr float kCountdownSkippableAfter = 1;
constexpr float kCountdownEnd = 999;
// Width of the box above a member that opens its skill confirmation.
constexpr float kSkillBoxWidth = 80;
constexpr float kStatusLineY = 235;
constexpr int kSkillCheckTap = 8;

void logTouch(const char* format, engine::Vec2 point) {
    char line[64];
    std::snprintf(line, sizeof line, format, truncateToInt(point.x), truncateToInt(point.y));
    QuestBattle::appendBattleLog(line);
}

bool squareContains(engine::Vec2 centre, float half, engine::Vec2 point) {
    return engine::Rect(centre.x - half, centre.y - half, 2 * half, 2 * half).containsPoint(point);
}

bool takesTargets(int touchMode) { return touchMode == touch_mode::kAll || touchMode == touch_mode::kTargetsOnly; }

}  // namespace

void TapCombat::touchBegan(engine::Vec2 point) {
    _input.touchPoint = point;
    logTouch("[TouchesBegan](%d,%d)", point);
    if (_battle.pauseMenuOpen) return;
    _battle.tutorial.touchBegan();
    if (_rules.touchMode == touch_mode::kNone || _battle.phase.battlePhase != phase::kTapPhase) return;

    // Time that stands still takes no tap, unless the tutorial waits for one
    // of its events to end the stop; then a miss penalty, which cannot run
    // down while time stands still, holds no tap back.
    const TurnState& turn = _battle.turn;
    const bool timeStopped = turn.speedChangeActive && turn.speedChangeFactor <= 0;
    const bool tutorialTakesTaps = timeStopped && _battle.tutorial.allowsTouchWhileFrozen();
    const bool penalised = _input.missPenaltyTimer > 0 && !tutorialTakesTaps;
    if (!penalised && !turn.attackActive && !_battle.phase.pauseFlag && (!timeStopped || tutorialTakesTaps)) {
        _battle.skillcheck_party(kSkillCheckTap, Element_All, 0);
        setTapEffect(_input.touchPoint, kFingerTap, -1, false);
    }

    if (!buttonAttackMode() || !takesTargets(_rules.touchMode) || _targets.holdTargetActive ||
        _run.rengekiCount != 0)
        return;
    const bool filtered = _rules.touchMode == touch_mode::kTargetsOnly && _rules.touchElementFilter != Element_All;
    int index = 0;
    for (engine::Ref* object : *_battle.enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        const int enemyIndex = index++;
        if (_rules.tutorialTargetOnly && _rules.tutorialTarget.get() != enemy) continue;
        if (filtered && enemy->element != _rules.touchElementFilter) continue;
        if (!(enemy->hp > 0) || !squareContains(enemy->getPosition(), kHoldSquareHalf, point)) continue;
        _targets.holdTargetActive = true;
        _targets.holdTargetIndex = enemyIndex;
        _targets.holdTarget = enemy;
    }
}

void TapCombat::touchMoved(engine::Vec2 point) {
    _input.touchPoint = point;
    if (_battle.pauseMenuOpen || !_targets.holdTargetActive || _run.rengekiCount != 0) return;
    int index = 0;
    for (engine::Ref* object : *_battle.enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        const int enemyIndex = index++;
        if (!(enemy->hp > 0) || !squareContains(enemy->getPosition(), kHoldSquareHalf, point)) continue;
        _targets.holdTargetIndex = enemyIndex;
        _targets.holdTarget = enemy;
    }
}

void TapCombat::touchEnded(engine::Vec2 point) {
    _input.touchPoint = point;
    logTouch("[TouchesEnded](%d,%d)", point);
    if (_battle.pauseMenuOpen || _rules.touchMode == touch_mode::kNone || _rules.touchMode == touch_mode::kBallsOnly)
        return;

    PhaseState& phase = _battle.phase;
    if (phase.battlePhase == phase::kTurnStart && phase.turnStartSchedule.on &&
        phase.phaseTimer > kCountdownSkippableAfter)
        phase.phaseTimer = kCountdownEnd;

    const TurnState& turn = _battle.turn;
    if (phase.battlePhase == phase::kTapPhase && !turn.attackActive && !turn.attackStopActive &&
        !phase.gameOverStepSchedule.on) {
        const float top = std::trunc(kStatusLineY - 2 * statusBarHeight());
        int index = 0;
        for (engine::Ref* object : *_battle.partyMembers) {
            auto* member = static_cast<CharaSprite*>(object);
            const int memberIndex = index++;
            if (member->isEmptySlot()) continue;
            engine::Rect box(member->getPositionX() - kSkillBoxWidth / 2, 0, kSkillBoxWidth, top);
            if (!box.containsPoint(point)) continue;
            _battle.start_SkillUseCheck(memberIndex);
            break;
        }
    }

    if (buttonAttackMode() && takesTargets(_rules.touchMode)) {
        _targets.holdTargetActive = false;
        _targets.holdTarget.reset();
    }
}
