// The effects that draw on a node the caller names work with no quest battle
// at all, on any node of a running scene, as the player-versus-player battle
// uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "presentation/SharedEffects.h"
#include "quest/QuestBattle.h"
#include "tests/presentation/PresentationTest.h"

namespace presentation_test {
namespace {

// Adds one empty node to the running scene for the effects to draw on. Each test gets a fresh
// node, so whatever is found among its children came from the effect under test.
class SharedEffectsTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // A quest battle left over from another test would hide an effect that still leans on one,
        // so its absence is checked before anything is built.
        ASSERT_EQ(QuestBattle::getSharedQuestBattle(), nullptr);
        field = engine::Node::create();
        scene->addChild(field);
    }
    engine::Node* field = nullptr;
};

struct SharedCase {
    const char* name;
    void (*start)(engine::Node* parent);
    std::vector<int> depths;
    float lasts;
};

TEST_F(SharedEffectsTest, EachBuildsOnTheGivenNodeAndLeavesItAsItWas) {
    const SharedCase cases[] = {
        {"vulcan hit", [](engine::Node* p) { battle_effects::setBalkanExplosion(p, {100, 100}); }, {320}, 0.1f},
        {"explosion", [](engine::Node* p) { battle_effects::setExplosionEvolution(p, {100, 100}); }, {400, 400}, 1},
        {"damage number",
         [](engine::Node* p) { battle_effects::setDamageLabelEffect(p, {100, 100}, 55, 3, 0, 1); }, {420}, 1},
    };
    // The cases share one node, so each has to end with it empty: children left by one would turn
    // up in the depths of the next.
    for (const SharedCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(field);
        std::vector<int> depths;
        for (const engine::Node* child : field->getChildren()) depths.push_back(child->getZOrder());
        EXPECT_EQ(depths, c.depths);
        // The end is pinned to within three frames either way. At 60 steps a second the 0.1 s case
        // is 6 frames: something must still be there after 3 and nothing after 9; for 1 s it is 57
        // and 63.
        frames(framesFor(c.lasts) - 3);
        EXPECT_GT(field->getChildrenCount(), 0u);
        frames(6);
        EXPECT_EQ(field->getChildrenCount(), 0u);
        c.start(nullptr);
    }
}

TEST_F(SharedEffectsTest, ShakeMovesAnyNodeAndPutsItBack) {
    field->setPosition(50, 60);
    battle_effects::ShakeSprite(field, 0.5f);
    float lowest = 60, highest = 60;
    // 33 frames for a shake of 30, so the last ones see the node at rest. Both extremes start at
    // the resting height of 60, so a node that never moved fails the two checks below.
    for (int frame = 0; frame < framesFor(0.55f); ++frame) {
        frames(1);
        lowest = std::min(lowest, field->getPositionY());
        highest = std::max(highest, field->getPositionY());
    }
    EXPECT_NEAR(lowest, 55, 1) << "down 5";
    EXPECT_NEAR(highest, 65, 1) << "up 5";
    EXPECT_EQ(field->getPosition(), engine::Vec2(50, 60));
    EXPECT_EQ(field->getNumberOfRunningActions(), 0u);
    battle_effects::ShakeSprite(nullptr, 0.5f);
}

}  // namespace
}  // namespace presentation_test
