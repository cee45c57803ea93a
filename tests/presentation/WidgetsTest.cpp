// The sprite rows and the charge lamps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Sprite.h"
#include "presentation/ChargPoint.h"
#include "presentation/SpritesNode.h"
#include "tests/presentation/PresentationTest.h"

namespace presentation_test {
namespace {

using engine::Vec2;

class WidgetsTest : public PresentationTest {};

// The number of positions is also the number of sprites the test adds.
struct RowCase {
    engine::Size size;
    std::vector<Vec2> positions;
};

// Sprites divide the width and rows divide the height into equal gaps. Two sprites in 500 sit at
// 500/3 and 1000/3. Four in 500 x 140 make two rows at 140 * 2/3 and 140 * 1/3, and the lone
// sprite of the second row keeps the first row's spacing, so it sits at 125 and not in the middle.
TEST_F(WidgetsTest, SpritesNodeSpreadsUpToThreeSpritesPerRow) {
    const RowCase cases[] = {
        {{500, 70}, {{166.667f, 35}, {333.333f, 35}}},
        {{500, 140}, {{125, 93.333f}, {250, 93.333f}, {375, 93.333f}, {125, 46.667f}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.positions.size() << " sprites");
        SpritesNode* row = SpritesNode::create(c.size);
        for (size_t i = 0; i < c.positions.size(); ++i) row->addSprite(engine::Sprite::create("icom_memory2.png"));
        // addSprite alone is followed by an explicit redraw here; the WithRedraw variants in the
        // next test need none.
        row->redraw();
        for (size_t i = 0; i < c.positions.size(); ++i) {
            Vec2 at = row->sprites->at<engine::Sprite>(i)->getPosition();
            EXPECT_NEAR(at.x, c.positions[i].x, 0.01) << "sprite " << i;
            EXPECT_NEAR(at.y, c.positions[i].y, 0.01) << "sprite " << i;
        }
    }
}

TEST_F(WidgetsTest, SpritesNodeRemovalLaysTheRestOutAgain) {
    SpritesNode* row = SpritesNode::create({500, 140});
    scene->addChild(row);
    for (int i = 0; i < 4; ++i) row->addSpriteWithRedraw(engine::Sprite::create("icom_memory2.png"));
    // The extra reference keeps the sprite alive after its removal, so its parent can still be
    // read.
    engine::RefPtr<engine::Sprite> last(row->sprites->at<engine::Sprite>(3));

    row->removeSpriteIndex(3);
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(row->sprites->count(), 3u);
    row->removeSpriteWithRedraw(row->sprites->at<engine::Sprite>(2));
    EXPECT_EQ(row->getChildrenCount(), 2u);
    // Two sprites are left of four, so the layout falls back to one row: x is 500/3 for the first
    // and y is 140/2 for both.
    EXPECT_NEAR(row->sprites->at<engine::Sprite>(0)->getPosition().x, 500.0f / 3, 0.01);
    EXPECT_NEAR(row->sprites->at<engine::Sprite>(1)->getPosition().y, 70, 0.01);
    // An index past the end is ignored and leaves the row as it is.
    row->removeSpriteIndex(7);
    EXPECT_EQ(row->sprites->count(), 2u);
}

// The charges are given one after another, and expected holds the element each lamp shows at the
// end, with 0 for an unlit lamp.
struct LampCase {
    const char* name;
    std::vector<int> charges;
    int expected[3];
};

// A charge lights the next lamp only while the element stays the same and a lamp is free.
// Otherwise the row is cleared and the charge takes the first lamp: 2, 2, 3 ends as 3, 0, 0.
TEST_F(WidgetsTest, ChargeLampsLightInTurnAndStartAgainOnAnotherElement) {
    const LampCase cases[] = {
        {"three of one element", {2, 2, 2}, {2, 2, 2}},
        {"a fourth starts again", {2, 2, 2, 2}, {2, 0, 0}},
        {"another element starts again", {2, 2, 3}, {3, 0, 0}},
        {"first charge", {5}, {5, 0, 0}},
    };
    // The effect tints of the elements used above.
    const engine::Color3B tints[] = {{}, {}, {95, 196, 250}, {254, 171, 5}, {}, {127, 255, 180}};
    const engine::Color3B off{0, 0, 0};
    for (const LampCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChargPoint* lamps = ChargPoint::create();
        scene->addChild(lamps);
        for (int element : c.charges) {
            lamps->chargeLamp(element);
            frames(2);
        }
        // Gives the last lamp's scaling time to finish; the extra frame is there because an
        // action's first step counts no time.
        frames(framesFor(0.2f) + 1);
        for (size_t i = 0; i < ChargPoint::kLampCount; ++i) {
            auto* lamp = lamps->lamps->at<engine::Sprite>(i);
            EXPECT_EQ(lamps->lampElements[i], c.expected[i]) << "lamp " << i;
            bool lit = c.expected[i] != 0;
            EXPECT_FLOAT_EQ(lamp->getScaleX(), lit ? 1.0f : 0.0f) << "lamp " << i;
            EXPECT_EQ(lamp->getColor(), lit ? tints[c.expected[i]] : off) << "lamp " << i;
        }
        lamps->removeFromParent();
    }
}

// Neighbours are one lamp width plus 3 apart, and the whole row is shifted left by half a width.
// With a width of 40 the lamps would sit at -63, -20 and 23.
TEST_F(WidgetsTest, ChargeLampsSitSideBySideAroundTheCentre) {
    ChargPoint* lamps = ChargPoint::create();
    float width = lamps->lamps->at<engine::Sprite>(0)->getContentSize().width;
    ASSERT_GT(width, 0);
    for (int slot = -1; slot <= 1; ++slot) {
        auto* lamp = lamps->lamps->at<engine::Sprite>(static_cast<size_t>(slot + 1));
        EXPECT_FLOAT_EQ(lamp->getPositionX(), (width + 3) * float(slot) - width * 0.5f);
        EXPECT_EQ(lamp->getScaleX(), 0);
    }
}

}  // namespace
}  // namespace presentation_test
