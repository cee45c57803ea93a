/*
 * Starts the quest battle that the effect tests run on and lets them see what an effect did to it.
 * SetUp runs one frame and only then clears the recorded audio requests, so a test hears just its
 * own sounds. A test takes childrenNow before an effect and hands that snapshot to addedSince
 * afterwards.
 */
#include "tests/presentation/EffectFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "combat/EnemyStates.h"
#include "engine/core/AudioPlayer.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace presentation_test {

size_t nodeCount(const engine::Node& root) {
    size_t count = 1;
    for (const engine::Node* child : root.getChildren()) count += nodeCount(*child);
    return count;
}

void EffectTest::SetUp() {
    QuestTest::SetUp();
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // Taken before the move below empties `backend`; the fixture observes the object and does not
    // own it.
    audio = backend.get();
    engine::AudioPlayer::shared().setBackend(std::move(backend));
    battle = &startBattle();
    frames(1);
    audio->clearRequests();
}

void EffectTest::TearDown() {
    QuestTest::TearDown();
    engine::AudioPlayer::shared().setBackend(nullptr);
}

// Adding a half before the cut to int rounds: with steps of 1/60 s, 0.35 s is 21 frames even if
// the division yields 20.9999.
int EffectTest::framesFor(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }

// The references keep removed nodes alive, so a new node cannot reuse an old address and pass for
// a known one in addedSince.
std::vector<engine::RefPtr<engine::Node>> EffectTest::childrenNow() const {
    return {battle->getChildren().begin(), battle->getChildren().end()};
}

std::vector<engine::Node*> EffectTest::addedSince(const std::vector<engine::RefPtr<engine::Node>>& before) const {
    std::vector<engine::Node*> added;
    for (engine::Node* child : battle->getChildren()) {
        auto known = [child](const engine::RefPtr<engine::Node>& old) { return old.get() == child; };
        if (std::none_of(before.begin(), before.end(), known)) added.push_back(child);
    }
    return added;
}

std::vector<std::string> EffectTest::effectsPlayed() const {
    std::vector<std::string> files;
    for (const engine::AudioRequest& request : audio->requests())
        if (request.kind == engine::AudioRequest::Kind::PlayEffect)
            files.push_back(std::filesystem::path(request.path).filename().string());
    return files;
}

BallSprite* EffectTest::enemyBall(engine::Vec2 point) {
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(enemy_type::kSmallBall, 1, false, move_type::kStraight, nullptr, 0, 1, false);
    ball->stopAllActions();
    ball->setOpacity(255);
    ball->setPosition(point);
    battle->addChild(ball, 300);
    return ball;
}

EnemyStates* EffectTest::enemy(int type, engine::Vec2 point) {
    EnemyStates* enemy = EnemyStates::create();
    enemy->enemyType = type;
    enemy->setPosition(point);
    // Shakes that return an enemy to its home read this, not the current position.
    enemy->homePosition = point;
    battle->addChild(enemy, 100);
    return enemy;
}

}  // namespace presentation_test
