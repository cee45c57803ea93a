// Bonus items on the field: the set-up, whether and which item a dying
// mini-boss drops, the item ball that drifts toward the far side bobbing up
// and down, the item leaving the field, and what a new turn ends.
#include <cstdint>

#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "engine/base/Random.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/BonusState.h"

namespace {

constexpr uint32_t kPercent = 100;
// The drop chance by the party's hit-point ratio: at most these, pinch and half.
constexpr float kPinchRatio = 0.2f;
constexpr float kHalfRatio = 0.5f;
// No weight took the draw: id 11, an item without effect.
constexpr int kNoWeightTaken = 10;

constexpr int kItemBallElement = 1;
constexpr float kItemBallSpeed = 100;
constexpr float kScreenCentreX = 320;
constexpr int kItemBallZ = 205;
// Ids above this have a lasting effect: one such item on the field at a time.
constexpr int kLastPlainItem = bonus_item::kLargestHeal;
// The counter rate slot the bonus items write.
constexpr size_t kBonusColumn = 4;

float hitPointRatio(const MyStates* status) {
    if (!status || !(status->hpMax > 0)) return 0;
    return status->hp.get() / status->hpMax.get();
}

}  // namespace

void QuestBattle::Bonusitem_init() {
    turn.oneUp = false;
    bonus = BonusState{};
}

bool QuestBattle::Bonusitem_isDropOk() const {
    return stage.bonusDropEnabled && !bonus.bonusOnField && !getChildByTag(bonus_item::kIconTag);
}

void QuestBattle::Bonusitem_Drop(engine::Vec2 point) {
    if (!Bonusitem_isDropOk()) return;
    const uint32_t r = engine::Random::shared().next() % kPercent;
    const float h = hitPointRatio(playerStatus);
    const int chance = h <= kPinchRatio  ? tuning.bonusDropRatePinch
                       : h <= kHalfRatio ? tuning.bonusDropRateHarf
                                         : tuning.bonusDropRateNeutral;
    if (static_cast<int64_t>(r) >= chance) return;
    Bonusitem_SetBall(point, Bonusitem_getDropItemId() + 1);
}

int QuestBattle::Bonusitem_getDropItemId() const {
    const int total = tuning.bonusWeightSum;
    // The host's weights may be negative: a sum that is not positive draws 0.
    const int64_t r = total > 0 ? engine::Random::shared().next() % static_cast<uint32_t>(total) : 0;
    int64_t start = 0;
    for (int item = 0; item < kBonusWeightCount; ++item) {
        const int64_t end = start + tuning.bonusWeights[item];
        if (end <= 0) continue;
        if (start <= r && r < end) return item;
        start = end;
    }
    return kNoWeightTaken;
}

void QuestBattle::Bonusitem_SetBall(engine::Vec2 point, int id) {
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(enemy_type::kBonusItem, id, false, 0, nullptr, 0, kItemBallElement, false);
    ball->velocity = {0, 0};
    ball->damage = 0;
    ball->moveArgs[0] = kItemBallSpeed;
    ball->launchArg1 = point.y;
    ball->side = point.x < kScreenCentreX ? 1 : 0;
    ball->moveInit(move_type::kBonus);
    ball->setPosition(point);
    addChild(ball, kItemBallZ);
    if (id > kLastPlainItem) bonus.bonusOnField = true;
    tapCombat.addBall(ball);
}

void QuestBattle::bonusBallRemoved(BallSprite* ball) {
    if (ball->enemyNumber > kLastPlainItem) bonus.bonusOnField = false;
}

void QuestBattle::bonusTurnStart() {
    if (turn.oneUp) {
        turn.oneUp = false;
        Bonusitem_removeBonusIcon();
    } else if (skillStore.counterRate[kBonusColumn] > 0) {
        skillFinish(Bonusitem_getSkillData(bonus_item::kCounterUp));
        Bonusitem_removeBonusIcon();
    }
}
