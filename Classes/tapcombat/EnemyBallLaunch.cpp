// One enemy ball, bonus-type ball or mini-boss launched onto the field.
#include <cmath>

#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallLauncher.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/BulletRow.h"

namespace {

constexpr float kScreenWidth = 640;
// Launched balls start at this height, below the enemies.
constexpr float kLaunchY = 870;
// A mini-boss's hit-point window rides this far above it.
constexpr float kMiniBossWindowOffsetY = 75;

void applyLaunchArgs(BallSprite& ball, const float (&launchArgs)[3]) {
    ball.launchArg1 = launchArgs[0];
    ball.launchArg2 = launchArgs[1];
    ball.launchArg3 = launchArgs[2];
}

}  // namespace

BallSprite* BallLauncher::EnemyBallLaunch(int enemyType, int enemyNumber, float xRatio, int moveType,
                                          const engine::Array* args, int side, int element, float launchArg1,
                                          float launchArg2, float launchArg3, int bulletAp) {
    if (enemyType != enemy_type::kSmallBall && enemyType != enemy_type::kMiniBoss &&
        enemyType != enemy_type::kBonusItem)
        return nullptr;
    float moveArgs[kBallMoveArgCount];
    readMoveArgs(args, moveArgs);
    const float launchArgs[3] = {launchArg1, launchArg2, launchArg3};
    const float x = xRatio * kScreenWidth;
    if (enemyType == enemy_type::kMiniBoss)
        return launchMiniBoss(enemyNumber, x, moveType, moveArgs, side, element, launchArgs);
    return launchSmallBall(enemyType, enemyNumber, x, moveType, moveArgs, side, element, launchArgs, bulletAp);
}

// Builds the ball completely before tap combat learns of it: picture, damage, launch arguments and
// position are in place when moveInit sets up the motion, and addBall comes last. The element
// passes through changedElement here, whereas a mini-boss keeps the one it is given.
BallSprite* BallLauncher::launchSmallBall(int enemyType, int enemyNumber, float x, int moveType,
                                          const float* moveArgs, int side, int element,
                                          const float (&launchArgs)[3], int bulletAp) {
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(enemyType, enemyNumber, false, moveType, moveArgs, side, changedElement(element),
                        !i_noEnemyAfterDisable);
    // The fraction is cut off, not rounded: 15 with a factor of 1.25 makes 18.75 and gives 18.
    ball->damage = static_cast<float>(std::trunc(bulletAp * _battle.getTurnUp_BulletAp()));
    applyLaunchArgs(*ball, launchArgs);
    ball->setPosition(x, kLaunchY);
    ball->moveInit(moveType);

    _battle.addChild(ball, ball_depth::kEnemyBall);
    // The trails are added to the battle layer beside the ball, not under it, so they have their
    // own depth; either may be null.
    for (engine::Sprite* trail : {ball->trailA.get(), ball->trailB.get()})
        if (trail) _battle.addChild(trail, ball_depth::kTrail);
    _battle.tapCombat.addBall(ball);
    return ball;
}

// Launches an EnemyStates that serves as ball and enemy at once. Its first two launch arguments
// are the base hit points and base attack; they are also stored on it unscaled by applyLaunchArgs.
BallSprite* BallLauncher::launchMiniBoss(int enemyNumber, float x, int moveType, const float* moveArgs, int side,
                                         int element, const float (&launchArgs)[3]) {
    const PartyScaling& party = _battle.stage.partyScaling;
    // The party's addition comes before the turn factor: base 1000, addition 200 and factor 1.5
    // give 1800, not 1700. Attack follows the same order.
    const int hp = truncateToInt((std::trunc(static_cast<double>(launchArgs[0])) + party.addMbossHp) *
                                 _battle.getTurnUp_mBossHp());
    const int attack = truncateToInt((std::trunc(static_cast<double>(launchArgs[1])) + party.addMbossAtk) *
                                     _battle.getTurnUp_mBossAtk());

    EnemyStates* miniBoss = EnemyStates::create();
    miniBoss->getStatusWindow(0, enemy_type::kMiniBoss, enemyNumber, element, static_cast<float>(hp),
                              static_cast<float>(hp), 0, 0);
    miniBoss->getBallSprite(enemy_type::kMiniBoss, enemyNumber, false, moveType, moveArgs, side, element, false);
    miniBoss->damage = static_cast<float>(attack);
    applyLaunchArgs(*miniBoss, launchArgs);
    miniBoss->setPosition(x, kLaunchY);
    miniBoss->moveInit(moveType);
    miniBoss->HPBarRef();

    _battle.addChild(miniBoss, ball_depth::kEnemyBall);
    // The window is a child of the battle layer, so it needs layer coordinates, taken from the
    // mini-boss once that is placed: a mini-boss at y = 870 has its window at 945.
    if (engine::Sprite* window = miniBoss->hpMeter.get()) {
        window->setPosition(miniBoss->getPosition() + engine::Vec2(0, kMiniBossWindowOffsetY));
        _battle.addChild(window, ball_depth::kMiniBossWindow);
    }
    miniBoss->statesFlash();
    // Read after moveInit, so a position changed there would be the one recorded.
    miniBoss->homePosition = miniBoss->getPosition();

    _battle.tapCombat.addMiniBoss(miniBoss);
    // SlowStart marks only the mini-bosses on the field when a chain completes. One launched later
    // in a run that already has chains gets its mark here, without the sound.
    if (i_ButtonAttackEnable && _battle.tapCombat.chainRun().rengekiCount > 0)
        miniBoss->startTarget(_battle.tapCombat.getMostPowerElement());
    return miniBoss;
}
