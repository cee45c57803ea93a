// The party's attack: each attack ball and its twin home in on an enemy,
// chosen in turn from a rotating cursor.
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallLauncher.h"
#include "tapcombat/BallSprite.h"

namespace {

// Attack balls leave from 120 points above the member, at 1300 points per
// second, curving out to either side (0.4π and 0.6π) onto the target.
constexpr float kLaunchRise = 120;
constexpr float kHomingSpeed = 1300;
constexpr float kHomingCurve = 0.1f;
// A twin ball carries no damage.
constexpr float kTwinDamage = -1;
// Stands in for an index while a locked target is used. It ends the search at once, and the step
// past the target then brings the cursor back to 0.
constexpr int kNoCursor = -1;

// The ball must already stand at its launch point. moveInit_Homing takes the turn divisor from
// targetPoint and the ball's height, and the start velocity from moveArgs, so it has to come last.
void aimAt(BallSprite& ball, EnemyStates* target, float curve) {
    ball.target = target;
    ball.targetType = target->enemyType;
    ball.targetPoint = target->getPosition();
    ball.moveArgs[0] = kHomingSpeed;
    ball.moveArgs[1] = curve;
    ball.moveType = move_type::kHoming;
    ball.moveInit_Homing();
}

}  // namespace

int BallLauncher::BallLaunchforElement(int element, const engine::Array* balls, int* cursor) {
    if (!balls) return 1;
    int result = 1;
    int position = cursor ? *cursor : 0;
    const engine::Array& enemies = *_battle.enemies;
    const TargetLinks& links = _battle.tapCombat.targets();
    const int enemyCount = static_cast<int>(enemies.count());
    for (engine::Ref* object : balls->snapshot()) {
        auto* ball = dynamic_cast<BallSprite*>(object);
        if (!ball || enemies.empty()) continue;
        bool wrapped = false;
        EnemyStates* target = nullptr;
        // The search runs from the cursor to the end of the list, then once more from index 0.
        // With three living, matching enemies and the cursor at 2, the first ball takes index 2
        // and the second wraps to 0. If the second pass finds nobody either, this ball is skipped.
        while (true) {
            if (links.lockedTargetChosen) {
                // Clearing element lifts the element match for the remaining balls of this call as
                // well.
                element = Element_None;
                target = links.lockedTarget.get();
                position = kNoCursor;
            } else if (position >= 0 && position < enemyCount) {
                target = enemies.at<EnemyStates>(static_cast<size_t>(position));
            } else if (wrapped) {
                target = nullptr;
                break;
            } else {
                wrapped = true;
                position = 0;
                target = enemies.at<EnemyStates>(0);
            }
            if (!target) {
                _battle.tapCombat.dropLockedTarget();
                if (cursor) *cursor = position;
                return -1;
            }
            bool qualifies = (element == Element_None || target->element == ball->ballElement) && target->hp > 0;
            // A locked target is accepted even with no hit points left, because position is
            // kNoCursor then.
            if (qualifies || position == kNoCursor) break;
            ++position;
        }
        if (!target) continue;
        ++position;
        launchAttackPair(ball, target);
        result = 0;
    }
    if (cursor) *cursor = position;
    return result;
}

void BallLauncher::launchAttackPair(BallSprite* ball, EnemyStates* target) {
    ball->velocity = {0, 0};
    _battle.addChild(ball, ball_depth::kPartyBall);
    _battle.tapCombat.addBall(ball);
    // The rise comes before aiming, so the homing divisor is worked out from the raised position.
    ball->setPosition(ball->getPosition() + engine::Vec2(0, kLaunchRise));
    aimAt(*ball, target, kHomingCurve);

    BallSprite* twin = BallSprite::create();
    // getBallSprite puts the twin at the top of the screen with its own velocity, so position,
    // colour and aim can only be set after it.
    twin->getBallSprite(enemy_type::kSmallBall, 0, true, move_type::kNone, nullptr, 0, ball->ballElement, false);
    twin->damage = kTwinDamage;
    twin->setPosition(ball->getPosition());
    twin->setColor(BallSprite::getElementColor(ball->ballElement));
    aimAt(*twin, target, -kHomingCurve);
    twin->memberIndex = ball->memberIndex;
    _battle.addChild(twin, ball_depth::kPartyBall);
    _battle.tapCombat.addBall(twin);
}
