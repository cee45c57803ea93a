// The floating number on the gauge line and the band that flashes with it:
// amounts of one kind add up while the number shows, a change of kind
// starts afresh, and both remove themselves.
#include "PlayerHpFixture.h"

#include "combat/StatusDisplayTags.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

// At 60 frames a second, 1.3 x 60 = 78. Waits for the number to go add two frames to this, so a
// removal that falls a frame late still counts.
constexpr int kNumberFrames = 78;  // 1.3 s

class PartyNumberLabelTest : public PlayerHpTest {
protected:
    // Looks the label up afresh on each call, so null means that the battle has no such child now.
    // A pointer a test kept from an earlier call must not be used once the label has removed
    // itself.
    engine::Label* number() const {
        return dynamic_cast<engine::Label*>(battle->getChildByTag(status_tag::kPartyNumber));
    }
    engine::Label* edge() const {
        return dynamic_cast<engine::Label*>(battle->getChildByTag(status_tag::kPartyNumberEdge));
    }
    engine::Sprite* band() const {
        return dynamic_cast<engine::Sprite*>(battle->getChildByTag(status_tag::kHitFlash));
    }
    // Counts the children instead of looking one up: a lookup by tag hands back a single child and
    // could not show that an old band was left beside the new one.
    size_t bands() const {
        size_t count = 0;
        for (engine::Node* child : battle->getChildren()) count += child->getTag() == status_tag::kHitFlash;
        return count;
    }
};

TEST_F(PartyNumberLabelTest, AHitShowsItsNumberBouncingOnTheGaugeLine) {
    startTapPhase();
    // Returns as soon as the ball has gone, so the number has only just appeared and its bounce is
    // still to come.
    hitParty(1, 120);
    engine::Label* shown = number();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "-120");
    EXPECT_EQ(shown->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(shown->getFontName(), "histrical_L.ttf");
    EXPECT_EQ(shown->getZOrder(), 401);
    ASSERT_NE(edge(), nullptr);
    EXPECT_EQ(edge()->getString(), "-120");
    EXPECT_EQ(edge()->getColor(), (engine::Color3B{30, 0, 0}));
    EXPECT_EQ(edge()->getFontName(), "histrical_L_edge_B.ttf");
    EXPECT_EQ(edge()->getZOrder(), 400);

    // 0.2 s is 12 frames; one more at the start makes 13 to the top, and another 12 bring the
    // label back to the line.
    frames(13);
    EXPECT_NEAR(shown->getPositionY(), 235 + 50, 0.01f) << "up 50 in 0.2 s";
    EXPECT_NEAR(shown->getScaleX(), 2, 0.01f);
    EXPECT_EQ(shown->getOpacity(), 255);
    EXPECT_EQ(edge()->getPosition(), shown->getPosition());
    frames(12);
    EXPECT_NEAR(shown->getPositionY(), 235, 0.01f) << "and back";
    EXPECT_NEAR(shown->getScaleX(), 1, 0.01f);
    // 25 frames have already run, so this brings the total to 80, two past the number's life.
    frames(kNumberFrames - 25 + 2);
    EXPECT_EQ(number(), nullptr) << "the number removes itself after 1.3 s";
    EXPECT_EQ(edge(), nullptr);
}

TEST_F(PartyNumberLabelTest, AmountsOfOneKindAddUpWhileTheNumberShows) {
    QuestBattle& b = startTapPhase();
    b.myStatesDmg(120, 1, -1, false);
    // Well within the 78 frames, so the first number still shows and 120 + 80 adds up to 200.
    frames(30);
    b.myStatesDmg(80, 2, -1, false);
    EXPECT_EQ(number()->getString(), "-200");
    EXPECT_EQ(edge()->getString(), "-200");
    EXPECT_EQ(number()->getPositionY(), 235) << "the number starts its bounce again";
    EXPECT_EQ(number()->getOpacity(), 0);

    // The sign of the amount chooses the kind: a positive one is damage and shows a minus, a
    // negative one is recovery and shows a plus.
    b.setMyDamageLabel(0, -50);
    EXPECT_EQ(number()->getString(), "+50") << "a change of kind shows the new amount alone";
    EXPECT_EQ(number()->getColor(), (engine::Color3B{0, 255, 255}));
    // 50 + 25.9 is 75.9; the fraction is dropped, where rounding would show 76.
    b.setMyDamageLabel(0, -25.9f);
    EXPECT_EQ(number()->getString(), "+75");

    frames(kNumberFrames + 2);
    b.setMyDamageLabel(0, 40);
    EXPECT_EQ(number()->getString(), "-40") << "a number gone off screen starts afresh";
}

TEST_F(PartyNumberLabelTest, TheBandFlashesRedForDamageAndCyanForRecovery) {
    QuestBattle& b = startTapPhase();
    b.setMyDamageLabel(0, 10);
    ASSERT_NE(band(), nullptr);
    EXPECT_EQ(band()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(band()->getPosition(), engine::Vec2(320, 235));
    // Scale times content width is the width as drawn, so the band must span the 640 of the screen
    // whatever the size of its texture.
    EXPECT_FLOAT_EQ(band()->getScaleX() * band()->getContentSize().width, 640);
    EXPECT_EQ(band()->getBlendFunc(), engine::BlendFunc::additive());

    b.setMyDamageLabel(0, -10);
    EXPECT_EQ(bands(), 1u) << "a new band replaces the old one";
    EXPECT_EQ(band()->getColor(), (engine::Color3B{0, 255, 255}));
    // 0.5 s is 30 frames, with two to spare.
    frames(32);
    EXPECT_EQ(bands(), 0u) << "the band fades out in 0.5 s and goes";
}

TEST_F(PartyNumberLabelTest, NothingShowsForNothing) {
    QuestBattle& b = startTapPhase();
    b.setMyDamageLabel(0, 0);
    EXPECT_EQ(number(), nullptr);
    EXPECT_EQ(bands(), 0u);
}

}  // namespace
}  // namespace combat_test
