/*
 * Adds item drops and sound recording to the tap fixture. startWithBonus comes first in a test,
 * because the item, message and hit-point helpers work on the battle it starts. placeItem and
 * tapItem then go through the battle's own item launch and touch handling.
 */
#include "BonusFixture.h"

#include <memory>

#include "combat/EnemyStates.h"
#include "engine/core/AudioPlayer.h"
#include "combat/MyStates.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"

namespace tapcombat_test {

void BonusTest::SetUp() {
    TapTest::SetUp();
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The pointer is taken before the move, because the audio player owns the backend afterwards.
    _audio = backend.get();
    engine::AudioPlayer::shared().setBackend(std::move(backend));
}

void BonusTest::TearDown() {
    TapTest::TearDown();
    engine::AudioPlayer::shared().setBackend(nullptr);
}

bool BonusTest::effectPlayed(const std::string& file) const {
    // Only the end of the path is compared, so a test can name the file without its folder.
    for (const engine::AudioRequest& request : _audio->requests())
        if (request.kind == engine::AudioRequest::Kind::PlayEffect && request.path.ends_with(file)) return true;
    return false;
}

void BonusTest::clearAudio() { _audio->clearRequests(); }

QuestBattle& BonusTest::startWithBonus(const BonusConfig& config, const TapTuning& tuning) {
    std::string weights;
    // Joins the weights with commas: {0, 3} becomes "0,3", and an empty list gives an empty JSON
    // array.
    for (int weight : config.weights) weights += (weights.empty() ? "" : ",") + std::to_string(weight);
    nativeAddMGameConfig("{\"bonus_droprate_neutral\":" + std::to_string(config.neutral) +
                         ",\"bonus_droprate_harf\":" + std::to_string(config.half) +
                         ",\"bonus_droprate_pinch\":" + std::to_string(config.pinch) + ",\"bonus_droprate_rate\":[" +
                         weights + "]}");
    return startTapPhase(tuning, ",\"bonus_drop_flag\":" + std::string(config.dropFlag ? "1" : "0"));
}

std::vector<BallSprite*> BonusTest::itemBalls() const {
    std::vector<BallSprite*> items;
    for (engine::Ref* object : battle->tapCombat.balls()) {
        auto* ball = static_cast<BallSprite*>(object);
        if (ball->enemyType == enemy_type::kBonusItem) items.push_back(ball);
    }
    return items;
}

BallSprite* BonusTest::placeItem(int id, float x, float y) {
    battle->Bonusitem_SetBall({x, y}, id);
    // itemBalls() keeps the field's order, so the item just launched is the last one.
    BallSprite* item = itemBalls().back();
    // Stops the item's own drift and bobbing, so it stays where the test put it.
    item->stopped = true;
    item->moveType = 0;
    item->velocity = {0, 0};
    _items.emplace_back(item);
    return item;
}

void BonusTest::tapItem(BallSprite* item) {
    frames(1);  // the item joins its collision cell
    const engine::Vec2 point = item->getPosition();
    tap(point.x, point.y);
    frames(1);
}

bool BonusTest::messageQueued(const std::string& text) const {
    for (engine::Ref* object : *battle->messageQueue)
        if (static_cast<MessageData*>(object)->getString() == text) return true;
    return false;
}

void BonusTest::setHitPointRatio(float ratio) { battle->playerStatus->setHP(battle->playerStatus->hpMax * ratio); }

}  // namespace tapcombat_test
