// The damage cut display: one line per element whose damage skills cut,
// held while any skill holds it, the lines sharing the screen width in
// element order under one sweeping glow.
#include "PlayerHpFixture.h"

#include <vector>

#include "combat/StatusDisplayTags.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace combat_test {
namespace {

class DamageCutDisplayTest : public PlayerHpTest {
protected:
    // The tag is the base plus the element. The cast gives null for a missing child too, so null
    // means that the element has no line.
    engine::Sprite* line(int element) const {
        return dynamic_cast<engine::Sprite*>(battle->getChildByTag(status_tag::kDamageCutLine + element));
    }
    engine::Node* glow() const { return battle->getChildByTag(status_tag::kDamageCutGlow); }
    // The width as drawn: the image's own width times its scale, since the lines are stretched to
    // fit.
    static float shownWidth(const engine::Node* node) { return node->getScaleX() * node->getContentSize().width; }
};

TEST_F(DamageCutDisplayTest, LinesShareTheScreenWidthInElementOrder) {
    QuestBattle& b = startTapPhase();
    // The second argument says whether a hold ends: false adds a hold for the element, true gives
    // one back.
    b.setDamageCutEffect(4, false);
    ASSERT_NE(line(4), nullptr);
    EXPECT_EQ(line(4)->getColor(), BallSprite::getElementColor2(4));
    EXPECT_EQ(line(4)->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_FLOAT_EQ(line(4)->getScaleY() * line(4)->getContentSize().height, 20);
    EXPECT_FLOAT_EQ(shownWidth(line(4)), 640);
    ASSERT_NE(glow(), nullptr);
    EXPECT_EQ(glow()->getZOrder(), 301);

    b.setDamageCutEffect(2, false);
    b.setDamageCutEffect(5, false);
    // The lines were added as 4, 2, 5 but are expected sorted by element.
    const std::vector<int> order = {2, 4, 5};
    for (size_t index = 0; index < order.size(); ++index) {
        engine::Sprite* shown = line(order[index]);
        ASSERT_NE(shown, nullptr);
        // 640 / 3 is 213.33, cut to the whole number 213, so the three lines start at x 0, 213 and
        // 426.
        EXPECT_FLOAT_EQ(shownWidth(shown), 213);
        EXPECT_EQ(shown->getPosition(), engine::Vec2(static_cast<float>(213 * index), 235));
    }
}

TEST_F(DamageCutDisplayTest, ALineLivesWhileSkillsHoldIt) {
    QuestBattle& b = startTapPhase();
    b.setDamageCutEffect(1, false);
    b.setDamageCutEffect(1, false);
    b.setDamageCutEffect(3, false);
    // Element 1 is held twice, so the first release leaves one hold and the line stays; the second
    // release removes it.
    b.setDamageCutEffect(1, true);
    EXPECT_NE(line(1), nullptr) << "a second skill still holds it";
    b.setDamageCutEffect(1, true);
    EXPECT_EQ(line(1), nullptr);
    EXPECT_FLOAT_EQ(shownWidth(line(3)), 640) << "the lines left share the width again";
    b.setDamageCutEffect(3, true);
    EXPECT_EQ(line(3), nullptr);
    EXPECT_EQ(glow(), nullptr) << "no line, no glow";
}

TEST_F(DamageCutDisplayTest, OnlyTheFiveElementsHaveLinesAndTheStoreResetClearsThemAll) {
    QuestBattle& b = startTapPhase();
    // Elements outside 1 to 5 must be ignored. The glow comes with the first line, so its absence
    // shows that none was made.
    for (int element : {0, 6, 7, -1}) b.setDamageCutEffect(element, false);
    EXPECT_EQ(glow(), nullptr);
    b.setDamageCutEffect(2, false);
    // Two holds against the six releases below: the four surplus ones, and those for rows without
    // a line, must change nothing.
    b.setDamageCutEffect(2, false);
    // The store reset removes every row six times.
    for (int row = 0; row < 10; ++row)
        for (int time = 0; time < 6; ++time) b.setDamageCutEffect(row, true);
    EXPECT_EQ(line(2), nullptr);
    EXPECT_EQ(glow(), nullptr);
}

TEST_F(DamageCutDisplayTest, TheGlowSweepsOverTheLinesForever) {
    QuestBattle& b = startTapPhase();
    b.setDamageCutEffect(1, false);
    // Kept to compare identity later: after 4 s the same node must still be there, not a new one.
    engine::Node* sweeping = glow();
    ASSERT_NE(sweeping, nullptr);
    frames(60 * 4);
    EXPECT_EQ(glow(), sweeping);
    // Exactly one action after 4 s means that the sweep neither ran out nor piled up.
    EXPECT_EQ(sweeping->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace combat_test
