// The collision cells: an object's box selects the left half, the right half
// or the band straddling x = 320, and every ball re-joins its cell after it
// moves, so that a tap is tested only against its half and the band.
#include "TapFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

class CollisionCellTest : public TapTest {};

TEST_F(CollisionCellTest, ABoxGoesToTheCellOfItsHalfOrStraddlesTheCentreLine) {
    struct Case {
        float minX, width;
        int cell;
    };
    constexpr float kHuge = 1e30f;
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {270, 100, CollisionCell_Straddling},  // a ball at x = 320
        {219.9f, 100, CollisionCell_Left},     // ends just short of the line
        {220, 100, CollisionCell_Straddling},  // its right edge on the line
        {320, 100, CollisionCell_Right},
        {50, 100, CollisionCell_Left},
        {600, 100, CollisionCell_Straddling},  // across the right screen edge
        {650, 100, CollisionCell_Left},        // right of the screen counts as left
        {-200, 100, CollisionCell_Left},       // left of the screen as well
        {-350, 100, CollisionCell_Straddling},
        {kHuge, 100, CollisionCell_Left},
        {-kHuge, 100, CollisionCell_Left},
        {inf, 100, CollisionCell_Straddling},
        {std::nanf(""), 100, CollisionCell_Straddling},
    };
    QuestBattle& b = startTapPhase();
    TapCombat& combat = b.tapCombat;
    for (const Case& c : cases) {
        engine::RefPtr<engine::Ref> object(engine::Array::create());
        COL_DATA data;
        combat.setObjectColArray(object.get(), &data, {c.minX, 0, c.width, 10});
        EXPECT_EQ(data.cellIndex, c.cell) << "box from x = " << c.minX;
        EXPECT_EQ(data.cellList, &combat.colCell(c.cell));
        EXPECT_TRUE(combat.colCell(c.cell).containsObject(object.get()));
        data.cellList->removeObject(object.get());
    }
}

TEST_F(CollisionCellTest, BallsRejoinTheirCellAfterEveryMove) {
    QuestBattle& b = startTapPhase();
    TapCombat& combat = b.tapCombat;
    BallSprite* straddling = placeBall(1, 320, 600);
    BallSprite* crossing = placeBall(2, 260, 400);
    crossing->velocity = {60, 0};
    frames(1);
    EXPECT_EQ(straddling->colData.cellIndex, CollisionCell_Straddling);
    EXPECT_TRUE(combat.colCell(CollisionCell_Straddling).containsObject(straddling));
    EXPECT_EQ(crossing->colData.cellIndex, CollisionCell_Left) << "box 211..311";

    ASSERT_GT(framesUntil([&] { return crossing->colData.cellIndex == CollisionCell_Straddling; }, 60), 0);
    EXPECT_FALSE(combat.colCell(CollisionCell_Left).containsObject(crossing)) << "it left its old cell";
    ASSERT_GT(framesUntil([&] { return crossing->colData.cellIndex == CollisionCell_Right; }, 200), 0);
    EXPECT_THAT(combat.colCell(CollisionCell_Right).items(), testing::ElementsAre(crossing));

    // A tap in the left half sees the left cell and the band: the straddling
    // ball breaks from a tap left of the line.
    tap(275, 600);
    frames(1);
    EXPECT_TRUE(straddling->hit);
}

}  // namespace
}  // namespace tapcombat_test
