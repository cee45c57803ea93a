// The shield lane display: built hidden at set-up, its markers cycle through
// the elements shielded in their lanes.
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/ShieldSprites.h"

namespace quest_test {
namespace {

// Checks the lane display that a battle builds at set-up, first untouched and then driven by hand.
// The tests write laneFlags directly and call update themselves, so no enemy or battle frame is
// needed to make a lane cycle. The flags are the input; laneElement and the marker's colour and
// visibility are the output.
class SetupShieldsTest : public QuestTest {};

TEST_F(SetupShieldsTest, TheDisplayStartsHiddenWithThreeEmptyLanes) {
    QuestBattle& battle = startBattle();
    ShieldSprites* shields = battle.shields;
    EXPECT_EQ(shields->getContentSize(), engine::Size(640, 34));
    EXPECT_FALSE(shields->isVisible());
    // The lane centres at one, three and five sixths of 640, about 106.7, 320 and 533.3; the
    // height 17 below is half of 34.
    const float laneX[] = {640.0f / 6, 3 * 640.0f / 6, 5 * 640.0f / 6};
    for (int lane = 0; lane < ShieldSprites::kLaneCount; ++lane) {
        SCOPED_TRACE(lane);
        engine::Sprite* marker = shields->laneSprites[lane];
        EXPECT_EQ(marker->getParent(), shields);
        EXPECT_FLOAT_EQ(marker->getPositionX(), laneX[lane]);
        EXPECT_FLOAT_EQ(marker->getPositionY(), 17);
        EXPECT_FALSE(marker->isVisible());
        EXPECT_EQ(shields->laneElement[lane], -1);
        EXPECT_EQ(shields->nextElement(lane), -1);
    }
}

TEST_F(SetupShieldsTest, ALaneAlternatesColourAndGreyAndMovesOnEverySixthTick) {
    QuestBattle& battle = startBattle();
    ShieldSprites* shields = battle.shields;
    // The indices are lane, then element: lane 0 gets elements 2 and 4, while lanes 1 and 2 stay
    // empty.
    shields->laneFlags[0][2] = true;
    shields->laneFlags[0][4] = true;
    engine::Sprite* marker = shields->laneSprites[0];
    const engine::Color3B grey{60, 60, 60};

    std::vector<int> elements;
    std::vector<engine::Color3B> colours;
    // Eighteen calls make three moves. The vectors count from 0, so elements[5] is the state after
    // the sixth call.
    for (int tick = 0; tick < 18; ++tick) {
        shields->update(0.05f);
        elements.push_back(shields->laneElement[0]);
        colours.push_back(marker->getColor());
    }
    // Ticks 1 to 5 show no element yet; the sixth moves every lane on.
    EXPECT_EQ(elements[4], -1);
    // The lane goes from -1 to 2, on to 4 and back round to 2, passing over the elements whose
    // flags are not set.
    EXPECT_EQ(elements[5], 2);
    EXPECT_EQ(elements[11], 4);
    EXPECT_EQ(elements[17], 2);
    EXPECT_EQ(colours[6], BallSprite::getElementColor2(2));  // odd tick
    EXPECT_EQ(colours[7], grey);                              // even tick
    EXPECT_EQ(colours[12], BallSprite::getElementColor2(4));
    EXPECT_TRUE(marker->isVisible());
    EXPECT_FALSE(shields->laneSprites[1]->isVisible()) << "a lane without shields shows nothing";
}

}  // namespace
}  // namespace quest_test
