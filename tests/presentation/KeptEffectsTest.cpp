// The effects whose nodes stay: the game-over banner (kept and replayed), the
// quest-clear banner, and the sparkles on a dropped item; and the rare-enemy
// banner that slides in and on out.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"
#include "tests/presentation/EffectFixture.h"

namespace presentation_test {
namespace {

using engine::Vec2;

class KeptEffectsTest : public EffectTest {};

void expectAt(const engine::Node& node, Vec2 expected, const char* when) {
    EXPECT_NEAR(node.getPositionX(), expected.x, 0.01) << when;
    EXPECT_NEAR(node.getPositionY(), expected.y, 0.01) << when;
}

// The state each entrance must begin from. It is checked again after a call in mid-entrance, when
// opacity, rotation and scale lie somewhere between start and end, so a replay has to set all of
// them anew.
void expectGameOverStart(const engine::Sprite& banner, Vec2 point) {
    EXPECT_EQ(banner.getOpacity(), 0);
    EXPECT_FLOAT_EQ(banner.getRotation(), 10);
    EXPECT_FLOAT_EQ(banner.getScale(), 2.2f);
    EXPECT_EQ(banner.getZOrder(), 500);
    expectAt(banner, point, "start");
}

TEST_F(KeptEffectsTest, TheGameOverBannerStaysAndASecondGameOverReplaysIt) {
    const Vec2 point{320, 576};
    EXPECT_EQ(battle->gameOverSprite, nullptr);
    battle->setGameOverSprite(point);
    // The battle's own reference keeps the banner alive, so this plain pointer stays usable and
    // serves to tell later that no second banner was made.
    engine::Sprite* banner = battle->gameOverSprite.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), battle);
    expectGameOverStart(*banner, point);
    // The sound is requested within the call itself; no frame has run yet.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"se_tsukikagebon_explosion03.ogg"});

    frames(framesFor(3));
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_NEAR(banner->getScale(), 1.2f, 0.01f);
    EXPECT_EQ(banner->getNumberOfRunningActions(), 0u);

    battle->setGameOverSprite(point);
    frames(framesFor(0.1f));
    // The earlier entrance is only 0.1 s old and still running. Its actions must be stopped first:
    // left in place, they would be counted along with the new ones and pull against them.
    battle->setGameOverSprite(point);  // in the middle of the second entrance
    EXPECT_EQ(battle->gameOverSprite.get(), banner) << "the same banner";
    expectGameOverStart(*banner, point);
    EXPECT_EQ(banner->getNumberOfRunningActions(), 2u) << "only the new entrance runs";
    size_t shown = 0;
    // The comparison adds 1 for each match. A replay that added the banner to the layer again
    // would be counted twice.
    for (engine::Node* child : battle->getChildren()) shown += child == banner;
    EXPECT_EQ(shown, 1u);
    frames(framesFor(1));
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_NEAR(banner->getScale(), 1.2f, 0.01f);
    // One sound for each of the three calls, the interrupted entrance included.
    EXPECT_EQ(effectsPlayed().size(), 3u);
}

// Which way each part of a two-part banner enters: from the left edge hanging
// above the line, from the right edge standing below it.
struct BannerPart {
    // An anchor of y 0 puts the part's lower edge on the line, y 1 its upper edge. Both parts can
    // therefore arrive at the same point and still meet along the line instead of covering each
    // other.
    Vec2 start;
    Vec2 anchor;
};

// The cast is unchecked, so pass only nodes that are known to be sprites.
std::vector<engine::Sprite*> addedSprites(const std::vector<engine::Node*>& nodes) {
    std::vector<engine::Sprite*> sprites;
    for (engine::Node* node : nodes) sprites.push_back(static_cast<engine::Sprite*>(node));
    return sprites;
}

TEST_F(KeptEffectsTest, TheQuestClearBannerSlidesInAfterItsDelayAndStays) {
    const Vec2 point{320, 480};
    const auto before = childrenNow();
    battle->setQuestClearSprite(point, 1);
    std::vector<engine::Sprite*> parts = addedSprites(addedSince(before));
    ASSERT_EQ(parts.size(), 2u);
    // In the order the parts are added: the one from the left edge first, then the one from the
    // right edge of the 640 points.
    const BannerPart expected[] = {{{0, 480}, {0.5f, 0}}, {{640, 480}, {0.5f, 1}}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectAt(*parts[i], expected[i].start, "start");
        EXPECT_EQ(parts[i]->getAnchorPoint(), expected[i].anchor);
        EXPECT_EQ(parts[i]->getOpacity(), 0);
        EXPECT_FLOAT_EQ(parts[i]->getScale(), 1.5f);
    }
    // Just short of the delay of 1 s, so neither part may have moved yet.
    frames(framesFor(0.95f));
    expectAt(*parts[0], {0, 480}, "still waiting");
    // 1.3 s in all: the delay and the slide are over.
    frames(framesFor(0.35f));
    for (engine::Sprite* part : parts) {
        expectAt(*part, point, "arrived");
        EXPECT_EQ(part->getOpacity(), 255);
    }
    frames(framesFor(5));
    for (engine::Sprite* part : parts) EXPECT_EQ(part->getParent(), battle);
}

TEST_F(KeptEffectsTest, TheRareEnemyBannerPassesOnAcrossTheFarSide) {
    const Vec2 point{320, 820};
    const auto before = childrenNow();
    battle->setRareEnemySprite(point, 0.5f);
    std::vector<engine::Sprite*> parts = addedSprites(addedSince(before));
    ASSERT_EQ(parts.size(), 2u);
    // 0.25 s after the delay of 0.5 s both parts have arrived and rest on the point.
    frames(framesFor(0.75f));
    for (engine::Sprite* part : parts) expectAt(*part, point, "shown");
    frames(framesFor(1.1f));  // 1.85 s: on the way out
    // The parts are still moving, so only the side is checked and not an exact place.
    EXPECT_GT(parts[0]->getPositionX(), point.x) << "the upper part leaves on the right";
    EXPECT_LT(parts[1]->getPositionX(), point.x) << "the lower part leaves on the left";
}

TEST_F(KeptEffectsTest, TwinklesScatterOverADroppedItemAndRepeatForAsLongAsItShows) {
    engine::Sprite* item = engine::Sprite::create("icom_coin.png");
    battle->addChild(item, 410);
    const engine::Size size = item->getContentSize();
    const int count = 8;
    const float period = 0.1f;  // the sparkles start within 0.8 s, the later half 0.7 s after
    battle->setDecorationLight(item, count, period);
    ASSERT_EQ(item->getChildrenCount(), static_cast<size_t>(count));

    const Vec2 centre(size.width / 2, size.height / 2);
    // Half the width, cut to whole points. For a picture 61 wide the radius is 30, and the
    // sparkles must lie from 9 (0.3 * 30) up to, but not including, 30 points from the centre.
    const float radius = std::trunc(size.width / 2);
    for (engine::Node* sparkle : item->getChildren()) {
        EXPECT_FALSE(sparkle->isVisible());
        EXPECT_EQ(sparkle->getZOrder(), 1);
        // Hidden and at scale 0 until its own wait is over, so no sparkle flashes up on the frame
        // it is added.
        EXPECT_FLOAT_EQ(sparkle->getScale(), 0);
        EXPECT_EQ(static_cast<engine::Sprite*>(sparkle)->getBlendFunc(), engine::BlendFunc::additive());
        const float distance = sparkle->getPosition().distance(centre);
        EXPECT_GE(distance, std::trunc(0.3f * radius) - 0.01f);
        EXPECT_LT(distance, radius);
    }
    // Every sparkle twinkles within its first cycle (at most 0.8 s + 0.7 s of
    // wait and 0.4 s of twinkle), and again later.
    std::vector<bool> early(count, false), late(count, false);
    // Looks at every frame, as a twinkle is short and could fall between two spot checks.
    // Sightings up to 1.9 s (0.8 + 0.7 + 0.4) count as early and those after 3 s as late; the time
    // between counts as neither, which keeps a long first twinkle from passing for a repeat.
    for (int frame = 0; frame < framesFor(6); ++frame) {
        frames(1);
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            // The index stands for the same sparkle throughout, because no child is added or
            // removed while the loop runs.
            if (!item->getChildren()[i]->isVisible()) continue;
            if (frame < framesFor(1.9f)) early[i] = true;
            if (frame > framesFor(3)) late[i] = true;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        EXPECT_TRUE(early[i]) << "sparkle " << i;
        EXPECT_TRUE(late[i]) << "sparkle " << i;
    }
    EXPECT_EQ(item->getChildrenCount(), static_cast<size_t>(count));

    // No item, or a count of 0, must add nothing; the count below would show it.
    battle->setDecorationLight(nullptr, count, period);
    battle->setDecorationLight(item, 0, period);
    EXPECT_EQ(item->getChildrenCount(), static_cast<size_t>(count));
}

TEST_F(KeptEffectsTest, ARareDropLightsARingOfTwelveSparklesOnce) {
    engine::Sprite* item = engine::Sprite::create("icom_coin.png");
    battle->addChild(item, 410);
    battle->setDecorationLight2(item);
    ASSERT_EQ(item->getChildrenCount(), 12u);
    const engine::Size size = item->getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    for (size_t i = 0; i < 12; ++i) {
        auto* sparkle = static_cast<engine::Sprite*>(item->getChildren()[i]);
        EXPECT_FALSE(sparkle->isVisible());
        EXPECT_EQ(sparkle->getColor(), (engine::Color3B{255, 255, 0}));
        // 30 degrees apart, counterclockwise from the right: sparkle 0 lies to the right of the
        // centre, sparkle 3 straight above it.
        const float angle = static_cast<float>(i) * 30 * std::numbers::pi_v<float> / 180;
        const Vec2 expected = centre + Vec2(std::cos(angle), std::sin(angle)) * std::trunc(size.width / 2);
        EXPECT_NEAR(sparkle->getPosition().distance(expected), 0, 0.01) << i;
    }
    // The sparkles light one after another: the twelfth follows at 0.55 s, which is 11 gaps of
    // 0.05 s, so at 0.2 s the first is lit and the last still waits.
    frames(framesFor(0.2f));
    EXPECT_TRUE(item->getChildren()[0]->isVisible());
    EXPECT_FALSE(item->getChildren()[11]->isVisible()) << "lit 0.55 s in";
    // At 1.2 s the ring has gone round once. With no action left on them the sparkles cannot light
    // again, unlike those of setDecorationLight, yet they stay on the item as hidden children.
    frames(framesFor(1));
    for (engine::Node* sparkle : item->getChildren()) {
        EXPECT_FALSE(sparkle->isVisible());
        EXPECT_NEAR(sparkle->getScale(), 0.01f, 1e-4f);
        EXPECT_EQ(sparkle->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(item->getChildrenCount(), 12u);
    battle->setDecorationLight2(nullptr);
}

}  // namespace
}  // namespace presentation_test
