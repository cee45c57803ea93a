// What member skills do to the field: enemy balls change their element,
// mini-bosses turn into bonus items, enemy balls break into chain groups, and
// a skill's chain opens the chain display as a first break would.
#include <vector>

#include "combat/EnemyStates.h"
#include "presentation/ChargPoint.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace {

using BallList = TapCombat::HeldBalls;

// A skill's element filter: every element (6) or that one.
bool targeted(int targetElement, int element) { return targetElement == Element_All || targetElement == element; }

// The balls of `balls` that `wanted` selects, held while the field changes.
template <class Wanted>
BallList ballsWhere(const engine::Array& balls, Wanted wanted) {
    BallList selected;
    for (engine::Ref* object : balls)
        if (auto* ball = static_cast<BallSprite*>(object); wanted(*ball)) selected.emplace_back(ball);
    return selected;
}

bool isEnemyBallInFlight(const BallSprite& ball) { return !ball.playerBall && !ball.hit; }

// A skill's chain lights all the lamps at once.
constexpr int kSkillChainLamps = 3;

}  // namespace

void TapCombat::changeEnemyBallElements(int targetElement, int element) {
    const BallList changed = ballsWhere(*_balls, [&](const BallSprite& ball) {
        return isEnemyBallInFlight(ball) && !ball.skillBall && ball.enemyType != enemy_type::kMiniBoss &&
               targeted(targetElement, ball.ballElement);
    });
    for (const engine::RefPtr<BallSprite>& ball : changed) {
        ball->ballElement = element;
        ball->reLoadEnemyTexture(false);
        _battle.setComboSetEffect(ball.get(), ball->getPosition());
    }
}

void TapCombat::turnMiniBossesIntoItems(int targetElement, int itemId) {
    const BallList miniBosses = ballsWhere(*_balls, [&](const BallSprite& ball) {
        return ball.enemyType == enemy_type::kMiniBoss && targeted(targetElement, ball.ballElement);
    });
    for (const engine::RefPtr<BallSprite>& miniBoss : miniBosses) {
        const engine::Vec2 place = miniBoss->getPosition();
        DeleteBallArray({&miniBoss, 1}, delete_effect::kNone, true, true);
        _battle.Bonusitem_SetBall(place, itemId);
    }
}

void TapCombat::breakEnemyBalls(int targetElement) {
    const BallList broken = ballsWhere(*_balls, [&](const BallSprite& ball) {
        return isEnemyBallInFlight(ball) && ball.enemyType == enemy_type::kSmallBall &&
               targeted(targetElement, ball.ballElement);
    });
    for (const engine::RefPtr<BallSprite>& ball : broken) {
        ball->hit = true;
        TapBallSetArray(ball.get(), false);
    }
    DeleteBallArray(broken, delete_effect::kExplosion, true, true);
    TapBallArrayDelete_Minimum();
}

void TapCombat::skillChainStart(int element) {
    if (_run.hitCount != 0) return;
    if (_battle.chargeLamps)
        for (int lamp = 0; lamp < kSkillChainLamps; ++lamp) _battle.chargeLamps->chargeLamp(element);
    ChainStart(element, true);
    _run.lastTapElement = element;
}
