// How the effects move and look while they run: shakes, streak geometry,
// flying damage numbers, charge lines, burst frames, explosion rings, the
// weak-element caption and the chain-break display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "combat/EnemyStates.h"
#include "engine/actions/Actions.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/SharedEffects.h"
#include "quest/HudNodes.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tests/presentation/EffectFixture.h"

namespace presentation_test {
namespace {

using engine::Vec2;

class EffectMotionTest : public EffectTest {
protected:
    // The only node the call added to the layer.
    template <class T = engine::Sprite>
    T* onlyAdded(const std::vector<engine::RefPtr<engine::Node>>& before) {
        // A wrong count is reported without ending the test. The result is null when nothing was
        // added or when the first added node is not a T, so callers check it before use.
        std::vector<engine::Node*> added = addedSince(before);
        EXPECT_EQ(added.size(), 1u);
        return added.empty() ? nullptr : dynamic_cast<T*>(added.front());
    }
    // The tests compare texture pointers, which works because the cache hands out the same texture
    // for the same name.
    static engine::Texture2D* picture(const std::string& name) { return engine::TextureCache::shared().addImage(name); }
};

void expectAt(const engine::Node& node, Vec2 expected, const char* when) {
    EXPECT_NEAR(node.getPositionX(), expected.x, 0.01) << when;
    EXPECT_NEAR(node.getPositionY(), expected.y, 0.01) << when;
}

TEST_F(EffectMotionTest, ShakeJoltsTheNodeAndARunningShakeIsNotRestarted) {
    engine::Node* node = engine::Node::create();
    node->setPosition(100, 200);
    battle->addChild(node);
    battle->ShakeSprite(node, 0.5f);
    ASSERT_NE(node->getActionByTag(battle_effects::kShakeActionTag), nullptr);

    // The first frame of a new action advances no time, so 3 frames are 2/60 = 0.033 s, just past
    // 1/32 = 0.031 s.
    frames(3);  // 2 steps of 1/60 s: past the first 1/32 s, on the way up
    EXPECT_LT(node->getPositionY(), 200);
    // Less the 3 frames already run, this brings the shake to 0.2 s, well inside its 0.5 s.
    frames(framesFor(0.2f) - 3);
    battle->ShakeSprite(node, 0.5f);  // still shaking: ignored
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(battle_effects::kShakeActionTag), 1u);
    // 0.2 s + 0.35 s = 0.55 s since the first call. A shake restarted by the second call would run
    // until 0.7 s and still be found here.
    frames(framesFor(0.35f));
    EXPECT_EQ(node->getActionByTag(battle_effects::kShakeActionTag), nullptr) << "ends 0.5 s after the first call";
    expectAt(*node, {100, 200}, "after the shake");

    // A null node must be accepted: the call has to return without touching anything.
    battle->ShakeSprite(nullptr, 0.5f);
}

TEST_F(EffectMotionTest, ShakeOfAMiniBossAlwaysStartsAgainFromItsHome) {
    EnemyStates* miniBoss = enemy(enemy_type::kMiniBoss, {300, 500});
    // Moved off its home by (10, 20), so that the jump back to (300, 500) can be told from
    // standing still.
    miniBoss->setPosition(310, 520);
    // This move never ends by itself. If the shake left it running, two actions would be counted
    // below and the enemy would drift from its home.
    miniBoss->runAction(engine::RepeatForever::create(engine::MoveBy::create(1, {10, 0})));

    battle->ShakeSprite_Moveing(miniBoss, 0.5f);
    expectAt(*miniBoss, {300, 500}, "at once");
    EXPECT_EQ(miniBoss->getNumberOfRunningActions(), 1u) << "its own actions stop";
    frames(framesFor(0.2f));
    battle->ShakeSprite_Moveing(miniBoss, 0.5f);
    expectAt(*miniBoss, {300, 500}, "restarted");
    // 0.65 s after the first call and 0.45 s after the second: the first shake would have ended at
    // 0.5 s, the restarted one lasts until 0.7 s.
    frames(framesFor(0.45f));
    EXPECT_EQ(miniBoss->getNumberOfRunningActions(), 1u) << "the restarted shake still runs";
    frames(framesFor(0.1f));
    EXPECT_EQ(miniBoss->getNumberOfRunningActions(), 0u);
    expectAt(*miniBoss, {300, 500}, "after the shake");

    battle->ShakeSprite_Moveing(nullptr, 0.5f);
}

// What one call of setSpeedHitEffect must draw. The rotation is in degrees clockwise from straight
// up, the width is the plain x scale, and the length is in points, that is, the y scale times the
// picture's height.
struct StreakCase {
    const char* name;
    Vec2 from, to;
    int kind, element;
    float rotation, width, length;
    engine::Color3B colour;
};

TEST_F(EffectMotionTest, StreaksStandOnTheirStartAndReachTheirTarget) {
    // The diagonal case spans 300 points each way, which is 424.26 long; the expected 424 with a
    // tolerance of 0.01 means the length is cut to whole points. Its 225 degrees are 180 for down
    // plus 45 towards the left. Equal points have no direction: the streak then keeps 90 degrees
    // and a length of 0.
    const StreakCase cases[] = {
        {"straight up", {320, 100}, {320, 400}, 0, -1, 0, 3, 300, {255, 255, 255}},
        {"to the right", {100, 100}, {400, 100}, 0, -1, 90, 3, 300, {255, 255, 255}},
        {"down to the left", {400, 400}, {100, 100}, 2, 3, 225, 5, 424, BallSprite::getElementColor2(3)},
        {"between equal points", {200, 200}, {200, 200}, 2, 1, 90, 5, 0, BallSprite::getElementColor2(1)},
    };
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = childrenNow();
        battle->setSpeedHitEffect(c.from, c.to, c.kind, c.element);
        std::vector<engine::Node*> added = addedSince(before);
        ASSERT_FALSE(added.empty());
        // The order of the added nodes matters here: the streak comes first, and for kind 2 the
        // mark on the target comes last.
        auto* streak = static_cast<engine::Sprite*>(added.front());
        // With the anchor in the middle of the lower edge, scaling and turning leave the streak's
        // foot on the start point.
        EXPECT_EQ(streak->getAnchorPoint(), Vec2(0.5f, 0));
        expectAt(*streak, c.from, "start");
        EXPECT_FLOAT_EQ(streak->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(streak->getScaleX(), c.width);
        EXPECT_NEAR(streak->getScaleY() * streak->getContentSize().height, c.length, 0.01);
        EXPECT_EQ(streak->getColor(), c.colour);
        if (c.kind == 2) expectAt(*added.back(), c.to, "target mark");
        frames(framesFor(0.6f));
    }
}

TEST_F(EffectMotionTest, AMemberAttackStreakFlickersInWidth) {
    const auto before = childrenNow();
    battle->setSpeedHitEffect({320, 85}, {320, 600}, 2, 2);
    // The reference keeps the streak readable for the whole sampling time, even if the layer drops
    // it before the loop ends.
    engine::RefPtr<engine::Sprite> streak(static_cast<engine::Sprite*>(addedSince(before).front()));
    std::vector<float> widths;
    for (int frame = 0; frame < framesFor(0.45f); ++frame) {
        frames(1);
        widths.push_back(streak->getScaleX());
    }
    // Set back to 5, narrowed to a fifth; the tenfold widening is undone at
    // once by the next round's reset.
    for (float width : widths)
        EXPECT_TRUE(std::fabs(width - 5) < 1e-4f || std::fabs(width - 1) < 1e-4f || std::fabs(width - 10) < 1e-4f)
            << width;
    const auto count = [&](float width) {
        return std::count_if(widths.begin(), widths.end(), [&](float w) { return std::fabs(w - width) < 1e-4f; });
    };
    // 0.45 s gives 27 samples. Both lasting widths must hold for at least 10 of them, so a streak
    // stuck at one width fails. Width 10 is allowed above but not demanded, since it may never be
    // seen at the end of a frame.
    EXPECT_GE(count(5), 10);
    EXPECT_GE(count(1), 10);
}

struct FlightCase {
    int direction;
    Vec2 flight;
};

TEST_F(EffectMotionTest, DamageNumbersFanOutByDirectionAndSettleAtTheirScale) {
    // Directions are degrees counterclockwise from straight up, and each flight is 70 points long:
    // 45 gives 70 * sin 45 = 49.497 to the left and as much upwards. 450 is a full turn plus 90
    // and must land where 90 does.
    const FlightCase cases[] = {
        {0, {0, 70}}, {45, {-49.497f, 49.497f}}, {90, {-70, 0}}, {-90, {70, 0}}, {450, {-70, 0}},
    };
    const Vec2 point{320, 500};
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.direction);
        const auto before = childrenNow();
        battle->setDamageLabelEffect(battle, point, 987, 2, c.direction, 0.5f);
        auto* label = onlyAdded<OutlinedLabel>(before);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), " 987 ");
        EXPECT_FLOAT_EQ(label->getFontSize(), 30);
        EXPECT_EQ(label->getColor(), BallSprite::getElementColor(2));
        EXPECT_EQ(label->edge()->getColor(), BallSprite::getElementColor_Edge(2));
        EXPECT_FLOAT_EQ(label->getScale(), 0.6f);
        // By 0.35 s both the flight and the pop in scale must be over, so the position and the
        // scale can be checked at rest.
        frames(framesFor(0.35f));
        expectAt(*label, point + c.flight, "after its flight");
        EXPECT_FLOAT_EQ(label->getScale(), 0.6f) << "popped and back";
        frames(framesFor(0.7f));
    }
}

TEST_F(EffectMotionTest, ChargeLinesShowBrighterAsTheTurnRuns) {
    // The opacity is twice the charge times 255, cut to a whole number and held between 0 and 255:
    // 0.25 gives 127.5 and so 127, while 0.9 would give 459 and stays at 255. A negative charge
    // and NaN must both end at 0, as neither can be converted to a byte as it stands.
    const struct {
        float charge;
        uint8_t opacity;
    } cases[] = {{0, 0}, {0.25f, 127}, {0.5f, 255}, {0.9f, 255}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charge);
        const auto before = childrenNow();
        battle->setEnemyCharge2({200, 700}, c.charge, 1.5f);
        auto* line = onlyAdded(before);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getOpacity(), c.opacity);
        EXPECT_FLOAT_EQ(line->getScale(), 1.5f);
        // Half of the 0.8 s leaves half of 1.5. The first frame advances no time, which puts the
        // scale about 0.03 above 0.75; the tolerance of 0.05 covers that.
        frames(framesFor(0.4f));
        EXPECT_NEAR(line->getScale(), 0.75f, 0.05f) << "shrinks to nothing in 0.8 s";
        frames(framesFor(0.5f));
    }
}

// Element 5 has frames of its own, while 0, -1 and 6 lie outside the range and must fall back to
// element 1 instead of asking for a picture such as baku_06_01.png.
TEST_F(EffectMotionTest, BurstsOfNoElementPlayTheFirstElementsFrames) {
    const struct {
        int element, shown;
    } cases[] = {{0, 1}, {-1, 1}, {6, 1}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const auto before = childrenNow();
        battle->setDamageExplosion({300, 300}, c.element);
        auto* burst = onlyAdded(before);
        ASSERT_NE(burst, nullptr);
        char first[32], second[32];
        std::snprintf(first, sizeof first, "baku_%02d_01.png", c.shown);
        std::snprintf(second, sizeof second, "baku_%02d_02.png", c.shown);
        EXPECT_EQ(burst->getTexture(), picture(first));
        // 3/60 = 0.05 s lies between the first change of frame at 0.033 s and the next at 0.066 s.
        frames(4);  // 3 steps of 1/60 s: the second frame of 0.033 s
        EXPECT_EQ(burst->getTexture(), picture(second));
        frames(10);
    }
}

TEST_F(EffectMotionTest, AnOrdinaryDeathRingsSixExplosionsAroundOneInTheMiddle) {
    const Vec2 point{320, 235};
    const auto before = childrenNow();
    battle->setMiddleBossExplosion(point);
    std::vector<Vec2> flashes;
    // The effect may add other nodes too, so the explosions are picked out by their texture.
    for (engine::Node* node : addedSince(before))
        if (static_cast<engine::Sprite*>(node)->getTexture() == picture("baku.png"))
            flashes.push_back(node->getPosition());
    ASSERT_EQ(flashes.size(), 7u);
    for (int i = 1; i <= 6; ++i) {
        // Sine for x and cosine for y measure the angle clockwise from straight up in steps of 60
        // degrees: explosion 1 lies at about (69.3, 40) from the middle, explosion 6 at (0, 80).
        // The search below accepts them in whatever order they were added.
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3;
        const Vec2 expected = point + Vec2(std::sin(angle), std::cos(angle)) * 80;
        const auto near = [&](Vec2 p) { return p.distance(expected) < 0.01f; };
        EXPECT_TRUE(std::any_of(flashes.begin(), flashes.end(), near)) << "explosion " << i;
    }
    EXPECT_TRUE(std::any_of(flashes.begin(), flashes.end(), [&](Vec2 p) { return p.distance(point) < 0.01f; }));
}

TEST_F(EffectMotionTest, RandomExplosionsFallAroundTheNodeAlsoPastTheScreenEdge) {
    // The fractions show that the position is cut to whole points before the random offset is
    // added: the bounds below start from 30 and 20, with offsets from -100 to 99.
    EnemyStates* nearCorner = enemy(enemy_type::kPartyEnemy, {30.7f, 20.2f});
    bool offScreen = false;
    // One round proves little, as the places are random. With even odds about six explosions in
    // ten fall left of or below the screen, so 40 rounds without one are practically impossible
    // unless the places are clamped to the screen.
    for (int round = 0; round < 40; ++round) {
        const auto before = childrenNow();
        battle->setRandomExplosion_func(nearCorner);
        for (engine::Node* node : addedSince(before)) {
            EXPECT_GE(node->getPositionX(), 30 - 100);
            EXPECT_LE(node->getPositionX(), 30 + 99);
            EXPECT_GE(node->getPositionY(), 20 - 100);
            EXPECT_LE(node->getPositionY(), 20 + 99);
            EXPECT_EQ(node->getPositionX(), std::trunc(node->getPositionX())) << "whole points";
            offScreen = offScreen || node->getPositionX() < 0 || node->getPositionY() < 0;
        }
    }
    EXPECT_TRUE(offScreen);
    battle->setRandomExplosion_func(nullptr);
}

// The second argument picks the caption's tag, 9910 + index. While a child with that tag is on the
// layer a further call for the same index adds nothing, so three calls leave two captions.
TEST_F(EffectMotionTest, OneWeakElementCaptionPerEnemyAtATime) {
    const auto before = childrenNow();
    battle->setWeakElementEffect_Label({200, 600}, 0);
    battle->setWeakElementEffect_Label({200, 600}, 0);
    battle->setWeakElementEffect_Label({400, 600}, 1);
    std::vector<engine::Node*> added = addedSince(before);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_NE(battle->getChildByTag(9910), nullptr);
    EXPECT_NE(battle->getChildByTag(9911), nullptr);

    float highest = 0;
    for (int frame = 0; frame < framesFor(0.25f); ++frame) {
        frames(1);
        // Looked up afresh each frame; the caption has to stay on the layer for the whole hop,
        // since the result is used unchecked.
        highest = std::max(highest, battle->getChildByTag(9910)->getPositionY());
    }
    EXPECT_FLOAT_EQ(highest, 650) << "hops up 50";
    EXPECT_FLOAT_EQ(battle->getChildByTag(9910)->getPositionY(), 600) << "and back";
    // 0.8 s after the start the caption has removed itself, which frees its tag for the next call.
    frames(framesFor(0.55f));
    EXPECT_EQ(battle->getChildByTag(9910), nullptr);
    battle->setWeakElementEffect_Label({200, 600}, 0);
    EXPECT_NE(battle->getChildByTag(9910), nullptr) << "shown again once the first has gone";
}

TEST_F(EffectMotionTest, ALostChainRunFlashesTheChainDisplayAndBreaksItIntoShards) {
    OutlinedLabel* caption = battle->hud.chargeLabel;
    OutlinedLabel* count = battle->hud.comboCount;
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(count, nullptr);
    // Red beforehand, so that the check for white shows that the effect itself sets the colour.
    caption->setColor({255, 0, 0});
    const auto before = childrenNow();
    battle->setChainBreakEffect();

    for (OutlinedLabel* label : {caption, count}) {
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getColor(), engine::Color3B::white());
    }
    std::vector<float> shardsX;
    for (engine::Node* node : addedSince(before)) {
        ASSERT_NE(dynamic_cast<engine::ParticleSystem*>(node), nullptr);
        EXPECT_FLOAT_EQ(node->getPositionY(), caption->getPositionY());
        shardsX.push_back(node->getPositionX());
    }
    // The shards are spread by fractions of the caption's width from its x position. With x = 100
    // and w = 50 they would stand at 110, 120, 130, 140, 150 and 155, the last one beyond the full
    // width.
    const float x = caption->getPositionX(), w = caption->getContentSize().width;
    std::vector<float> expected;
    for (float f : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.1f}) expected.push_back(x + w * f);
    // The order in which the shards were added does not matter; sorted, they line up with the
    // ascending expected places.
    std::sort(shardsX.begin(), shardsX.end());
    ASSERT_EQ(shardsX.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(shardsX[i], expected[i], 0.01) << i;

    frames(framesFor(0.35f));
    EXPECT_EQ(caption->getOpacity(), 0);
    EXPECT_EQ(count->getOpacity(), 0);
}

}  // namespace
}  // namespace presentation_test
