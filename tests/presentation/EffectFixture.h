// A quest battle that stands still (no stages, so nothing but the effects
// under test adds or removes nodes), on the recording silent audio backend.
#pragma once

#include <string>
#include <vector>

#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "support/QuestFixture.h"

class BallSprite;
class EnemyStates;
class QuestBattle;

namespace presentation_test {

// Every node of the subtree, the root included.
size_t nodeCount(const engine::Node& root);

class EffectTest : public quest_test::QuestTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whole frames of the fixed step in `seconds`, rounded to the nearest.
    static int framesFor(float seconds);
    // The layer's children now, to tell later which ones an effect added.
    std::vector<engine::RefPtr<engine::Node>> childrenNow() const;
    // The layer's children that are not in `before`, in drawing order.
    std::vector<engine::Node*> addedSince(const std::vector<engine::RefPtr<engine::Node>>& before) const;
    // The file names (without folder) of the sound effects played since the last clear.
    std::vector<std::string> effectsPlayed() const;

    // An enemy ball of element 1 on the layer, standing at `point`.
    BallSprite* enemyBall(engine::Vec2 point);
    // An enemy of `type` at `point` (its home), on the layer at z 100.
    EnemyStates* enemy(int type, engine::Vec2 point);

    QuestBattle* battle = nullptr;
    engine::SilentAudioBackend* audio = nullptr;
};

}  // namespace presentation_test
