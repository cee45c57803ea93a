// The game events the tutorial script follows: touches, broken balls, balls
// and enemies that leave, member skills used; and the end of a speed change.
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"
#include "quest/TutorialScript.h"
#include "tapcombat/BallSprite.h"

namespace {

// Finger modes that the deaths of enemies concern.
constexpr int kPartyEnemies = 1;
constexpr int kPartyEnemiesToo = 2;
constexpr int kSmallBalls = 3;
constexpr int kFlyingEnemies = 4;

}  // namespace

void TutorialScript::endSpeedChangeCommand() {
    TurnState& turn = _battle.turn;
    turn.speedChangeRemaining = 0;
    turn.speedChangeActive = false;
    turn.speedChangeFactor = 1;
    _speedEnd = SpeedChangeEnd{};
}

void TutorialScript::touchBegan() {
    if (_speedEnd.endOnTouch) endSpeedChangeCommand();
}

bool TutorialScript::allowsTouchWhileFrozen() const {
    return _speedEnd.endOnTouch || _speedEnd.endOnBallsGone || _speedEnd.endOnSkill;
}

void TutorialScript::ballBroken(BallSprite* ball) {
    if (_speedEnd.endOnBallsGone && _battle.tapCombat.AliveBallCount(_speedEnd.endBallElement) == 0)
        endSpeedChangeCommand();
    if (!_battle.tapCombat.anyEnemyBallLeft()) entryCommandExe("4");
    if (_battle.tapCombat.touchRules().tutorialTargetKind == kSmallBalls) followFinger(ball, ball->getPosition());
}

void TutorialScript::ballLeft(BallSprite* ball) {
    const TouchRules& rules = _battle.tapCombat.touchRules();
    if (rules.tutorialTargetOnly && rules.tutorialTarget.get() == ball) followFinger(ball, ball->getPosition());
}

void TutorialScript::enemyDied(EnemyStates* enemy) {
    const int mode = _battle.tapCombat.touchRules().tutorialTargetKind;
    if (mode == kPartyEnemies || mode == kPartyEnemiesToo || mode == kFlyingEnemies)
        followFinger(enemy, enemy->getPosition());
}

void TutorialScript::skillUsed() {
    if (_speedEnd.endOnSkill) endSpeedChangeCommand();
}
