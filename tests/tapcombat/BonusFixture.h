// Fixture for the bonus item tests: the tap fixture's battle with a party
// that drops items and a game configuration of the test's drop rates and
// item weights; item balls put on the field and tapped with real touches.
#pragma once

#include <string>
#include <vector>

#include "TapFixture.h"
#include "engine/backends/SilentAudioBackend.h"

class QuestBattle;

namespace tapcombat_test {

struct BonusConfig {
    int neutral = 100;
    int half = 100;
    int pinch = 100;
    std::vector<int> weights = {1};
    bool dropFlag = true;
};

class BonusTest : public TapTest {
protected:
    // Sound requests are recorded.
    void SetUp() override;
    void TearDown() override;
    // Pushes the game configuration and runs the battle to its first tap phase.
    QuestBattle& startWithBonus(const BonusConfig& config = {}, const TapTuning& tuning = {});
    // The item balls on the field, in the order they came.
    std::vector<BallSprite*> itemBalls() const;
    // Puts item `id` on the field at (x, y), standing still; the fixture holds it.
    BallSprite* placeItem(int id, float x, float y);
    // Taps an item where it stands and runs the frame that tests the tap.
    void tapItem(BallSprite* item);
    // Whether the message queue holds `text`.
    bool messageQueued(const std::string& text) const;
    // The party's hit points, as a share of the maximum.
    void setHitPointRatio(float ratio);
    // Whether the sound effect file was played since the last clearAudio.
    bool effectPlayed(const std::string& file) const;
    void clearAudio();

private:
    std::vector<engine::RefPtr<BallSprite>> _items;
    engine::SilentAudioBackend* _audio = nullptr;
};

}  // namespace tapcombat_test
