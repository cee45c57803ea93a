// The battle background: the sprites of a graphic, the scroll cycles, the
// speed easing, the boss area and the black mask, through real frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "presentation/BackGround.h"
#include "presentation/EquationSprite.h"
#include "tests/presentation/PresentationTest.h"

namespace presentation_test {
namespace {

using engine::Color3B;
using engine::Sprite;
using engine::Vec2;
namespace gl = engine::gl;

// The layers that make up the normal scenery. The boss layer shares the scrollLayers array but is
// left out, since it starts hidden and is switched separately.
constexpr BackGround::ScrollLayer kSceneryLayers[] = {BackGround::kLayer00, BackGround::kLayer01,
                                                       BackGround::kLayer02, BackGround::kLayer03};

class BackGroundTest : public PresentationTest {
protected:
    // Builds the graphic before the background joins the scene, so what a test reads right after
    // this call is the state before the first frame.
    BackGround* show(int id) {
        BackGround* background = BackGround::create();
        background->initBackGround(id);
        scene->addChild(background, 0);
        return background;
    }
    // Looks the picture up by its key in the shared cache, so a test can compare texture pointers
    // instead of pixels.
    static engine::Texture2D* picture(const std::string& name) {
        return engine::TextureCache::shared().textureForKey(name);
    }
    // The picture of a sprite and of its stacked copies, bottom to top.
    static std::vector<engine::Texture2D*> stack(const Sprite* layer) {
        std::vector<engine::Texture2D*> pictures{layer->getTexture()};
        // The children have to be sprites, as the result of the cast is used without a check. A
        // new child of another type on a layer needs a change here.
        for (engine::Node* child : layer->getChildren())
            pictures.push_back(dynamic_cast<Sprite*>(child)->getTexture());
        return pictures;
    }
    // Runs frames until the layer jumps back to the start of a cycle; the count, or -1.
    int framesToNextCycle(const Sprite* layer, int limit) {
        // A cycle ends with a jump, for example from -950 back to 0, while normal scrolling moves
        // far less than 100 points a frame. The absolute difference finds the jump in both
        // directions. The frames are really run, so a second call counts from where the first one
        // stopped; a full cycle is measured only when the layer stands at its start.
        float y = layer->getPositionY();
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            float now = layer->getPositionY();
            if (std::fabs(now - y) > 100) return frame;
            y = now;
        }
        // No jump came within the limit. Callers compare the result with a positive count, so -1
        // fails their check.
        return -1;
    }
};

TEST_F(BackGroundTest, LocalGraphicTintsTheBackdropAndStacksEveryPartOfItsPictures) {
    BackGround* background = show(1002);
    EXPECT_EQ(background->graphicId, 1002);
    EXPECT_FALSE(background->remoteGraphic);
    EXPECT_EQ(background->backdrop->getColor(), (Color3B{157, 9, 53}));
    EXPECT_EQ(background->backdrop->getZOrder(), -1);
    EXPECT_FLOAT_EQ(background->backdrop->boundingBox().size.width, 640);
    EXPECT_FLOAT_EQ(background->backdrop->boundingBox().size.height, 960);
    // Without this check a picture that was never loaded would give null, and null would compare
    // equal to an empty far view.
    ASSERT_NE(picture("eria1002_2.png"), nullptr);
    EXPECT_EQ(background->farView->getTexture(), picture("eria1002_2.png"));

    // The part numbers do not follow the layer numbers: part 2 is the far view checked above,
    // layer 02 takes part 5 and layer 03 part 4. Layer 02 also lies below layers 00 and 01, with
    // depth 0 against 1.
    const struct {
        BackGround::ScrollLayer layer;
        int part;
        int z;
    } layers[] = {{BackGround::kLayer00, 1, 1}, {BackGround::kLayer01, 3, 1}, {BackGround::kLayer02, 5, 0},
                  {BackGround::kLayer03, 4, 15}};
    for (const auto& l : layers) {
        SCOPED_TRACE(testing::Message() << "part " << l.part);
        Sprite* layer = background->scrollLayers[l.layer];
        ASSERT_NE(layer, nullptr);
        engine::Texture2D* part = picture("eria1002_" + std::to_string(l.part) + ".png");
        ASSERT_NE(part, nullptr);
        // The same texture has to appear twice: once on the layer itself and once on the copy
        // stacked on it.
        EXPECT_EQ(stack(layer), (std::vector<engine::Texture2D*>{part, part}));
        EXPECT_EQ(layer->getZOrder(), l.z);
        EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0));
        // Layer 01 of this graphic moves its copy to the next lane.
        Sprite* copy = dynamic_cast<Sprite*>(layer->getChildren().front());
        // The copy's position is in the unscaled coordinates of its parent, so one content height
        // is right whatever the layer's scale: the scale stretches the distance along with the
        // picture.
        EXPECT_EQ(copy->getPositionY(), layer->getContentSize().height);
        if (l.layer != BackGround::kLayer01) {
            EXPECT_EQ(copy->getPositionX(), layer->getContentSize().width * 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(background->scrollLayers[BackGround::kLayer00]->boundingBox().size.width, 640);
    EXPECT_FLOAT_EQ(background->scrollLayers[BackGround::kLayer01]->getScaleY(), 4);
    EXPECT_FLOAT_EQ(background->scrollLayers[BackGround::kLayer03]->getScaleY(), 4);
    EXPECT_EQ(background->overlay, nullptr);
    EXPECT_FALSE(background->blackMask->isVisible());
    Sprite* boss = background->scrollLayers[BackGround::kBossLayer];
    EXPECT_FALSE(boss->isVisible());
    // The boss layer gets its two pictures when the graphic is built and is merely hidden until
    // the boss area begins.
    EXPECT_EQ(stack(boss), (std::vector<engine::Texture2D*>{picture("eria9900_1.jpg"), picture("eria9900_1.jpg")}));
}

TEST_F(BackGroundTest, LaneGraphicSendsLayer01InAtRandomLanesAndLayer02RoundIn1point4Seconds) {
    BackGround* background = show(1002);
    EXPECT_FLOAT_EQ(background->layerTimes[BackGround::kLayer02], 1.4f);
    // At speed 1 a cycle lasts exactly its layer time. It is also the value at which the easing
    // stops, so the speed holds still during the measurement. The restart is needed to begin
    // cycles with the new speed.
    background->scrollSpeed = 1;
    background->restart();

    Sprite* lane = background->scrollLayers[BackGround::kLayer01];
    std::vector<float> lanes;
    for (int cycle = 0; cycle < 4; ++cycle) {
        // The copy above stands at the lane where the next picture enters.
        Vec2 copyBottom = lane->convertToWorldSpace(lane->getChildren().front()->getPosition());
        // laneX is compared before the cycle ends, while it still names the lane of the picture
        // about to enter. The copy's position belongs to the layer's coordinates and has to be
        // converted to the world first.
        EXPECT_NEAR(copyBottom.x, float(background->laneX), 1e-3);
        ASSERT_GT(framesToNextCycle(lane, framesFor(2)), 0);
        lanes.push_back(lane->getPositionX());
        EXPECT_GE(lanes.back(), 0);
        EXPECT_LT(lanes.back(), 640);
    }
    EXPECT_NE(lanes[0], lanes[1]);

    // The loop above left layer 02 somewhere inside a cycle. Starting over makes the count cover a
    // whole one: 1.4 s are 84 frames at 60 a second.
    background->restart();
    EXPECT_NEAR(framesToNextCycle(background->scrollLayers[BackGround::kLayer02], framesFor(3)), framesFor(1.4f), 2);
}

TEST_F(BackGroundTest, LaneGraphicsFirstCyclesAlreadyUseTheLaneAndTheLongerLayer02Time) {
    // Seeding twice with the same number replays the same sequence: the first run predicts the
    // lane, the second lets the background draw it. This works only while the lane is the first
    // number the background draws, so an earlier draw added to its setup would break the test.
    engine::Random::shared().seed(7);
    const uint32_t firstLane = engine::Random::shared().next() % 640;
    engine::Random::shared().seed(7);
    BackGround* background = show(1002);
    EXPECT_FLOAT_EQ(background->scrollLayers[BackGround::kLayer01]->getPositionX(), float(firstLane));
    // At the starting speed 5 the first cycle of layer 02 runs 1.4 s / 5.
    EXPECT_NEAR(framesToNextCycle(background->scrollLayers[BackGround::kLayer02], framesFor(1)), framesFor(1.4f / 5), 1);
}

TEST_F(BackGroundTest, RemoteGraphicShowsPlaceholdersAndScrollsOnlyLayers00And03) {
    BackGround* background = show(9105);
    EXPECT_TRUE(background->remoteGraphic);
    EXPECT_EQ(background->farView, nullptr);
    // Layers 01 and 02 stay null for a remote graphic, so a loop over kSceneryLayers must not be
    // used on one without a null check.
    EXPECT_EQ(background->scrollLayers[BackGround::kLayer01], nullptr);
    EXPECT_EQ(background->scrollLayers[BackGround::kLayer02], nullptr);
    EXPECT_EQ(background->backdrop->getColor(), (Color3B{0, 0, 0}));
    EXPECT_FLOAT_EQ(background->layerTimes[BackGround::kLayer00], 20);
    EXPECT_FLOAT_EQ(background->scrollSpeed, 2);
    Sprite* ground = background->scrollLayers[BackGround::kLayer00];
    EXPECT_EQ(stack(ground), (std::vector<engine::Texture2D*>{picture("eria9000_1.jpg"), picture("eria9000_2.jpg"),
                                                              picture("eria9000_1.jpg")}));
    // The third picture stands two heights up and repeats the first. Once the ground has moved
    // down by two heights, it lies where the first one began, so a jump back at that point shows
    // the same picture.
    EXPECT_FLOAT_EQ(ground->getChildren().back()->getPositionY(), 2 * ground->getContentSize().height);
    EXPECT_EQ(stack(background->scrollLayers[BackGround::kLayer03]).front(), picture("eria2001_4.png"));
}

// One graphic and the overlay it should get. The blend function, equation and colour are compared
// only for a visible overlay, so they stay empty in the other rows.
struct OverlayCase {
    int id;
    bool exists;
    bool visible;
    engine::BlendFunc blend;
    uint32_t equation;
    Color3B colour;
};

TEST_F(BackGroundTest, SpecialGraphicsLayAColourOverlayOverTheScene) {
    // Graphic 8200 subtracts its colour from what lies below: a red of 200 becomes 200 - 139 = 61.
    // Graphic 9105 multiplies: a green of 200 becomes 200 * 151 / 255, about 118. Graphic 8300
    // owns an overlay that stays hidden, which differs from 5005, where the pointer is null.
    const OverlayCase cases[] = {
        {8200, true, true, {gl::SRC_ALPHA, gl::ONE}, gl::FUNC_REVERSE_SUBTRACT, {139, 50, 15}},
        {9105, true, true, {gl::ZERO, gl::SRC_COLOR}, gl::FUNC_ADD, {255, 151, 95}},
        {8300, true, false, {}, gl::FUNC_ADD, {}},
        {5005, false, false, {}, gl::FUNC_ADD, {}},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.id);
        BackGround* background = show(c.id);
        ASSERT_EQ(background->overlay != nullptr, c.exists);
        if (c.exists) {
            EXPECT_EQ(background->overlay->isVisible(), c.visible);
            EXPECT_EQ(background->overlay->getZOrder(), 8);
        }
        if (c.visible) {
            EXPECT_EQ(background->overlay->getBlendFunc(), c.blend);
            EXPECT_EQ(background->overlay->blendEquation, c.equation);
            EXPECT_EQ(background->overlay->getColor(), c.colour);
        }
        // Takes the background away again, so the next graphic does not share the scene with it.
        background->removeFromParent();
    }
}

TEST_F(BackGroundTest, SpeedEasesFromFiveTowardsOneAndNeverBelow) {
    BackGround* background = show(1001);
    EXPECT_FLOAT_EQ(background->scrollSpeed, 5);
    std::vector<float> speeds;
    for (int frame = 0; frame < framesFor(20); ++frame) {
        frames(1);
        // Records a speed only when it changes, so the list holds the easing steps and not the
        // frames. The first entry is compared with the starting speed 5, as the list is still
        // empty then.
        if (speeds.empty() ? background->scrollSpeed != 5 : background->scrollSpeed != speeds.back())
            speeds.push_back(background->scrollSpeed);
    }
    ASSERT_GE(speeds.size(), 4u);
    // Each step takes off a third of the distance to 1: 5 - 4/3 is 3.6667, then 3.6667 - 2.6667/3
    // is 2.7778, then 2.7778 - 1.7778/3 is 2.1852.
    EXPECT_NEAR(speeds[0], 3.6667f, 1e-3);
    EXPECT_NEAR(speeds[1], 2.7778f, 1e-3);
    EXPECT_NEAR(speeds[2], 2.1852f, 1e-3);
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]);
    for (float speed : speeds) EXPECT_GE(speed, 1);
    // An exact comparison: steps of a third alone approach 1 more and more slowly, but the speed
    // has to arrive at 1 itself within the 20 s.
    EXPECT_EQ(speeds.back(), 1.0f);
}

TEST_F(BackGroundTest, NegativeSpeedTurnsTheLayersAndScrollsThemUp) {
    BackGround* background = show(1001);
    // Lets the layers leave their starting places, so the positions checked below must come from
    // the restart.
    frames(10);
    background->scrollSpeed = -1;
    background->restart();
    for (BackGround::ScrollLayer which : kSceneryLayers) {
        Sprite* layer = background->scrollLayers[which];
        // The layers turn about the middle of their bottom edge. Turned by 180 degrees at y 960, a
        // picture hangs down from the top of the screen and covers it, and x 320 is the middle of
        // the 640 points.
        EXPECT_FLOAT_EQ(layer->getRotation(), 180) << which;
        EXPECT_EQ(layer->getPosition(), Vec2(320, 960)) << which;
    }
    frames(10);
    for (BackGround::ScrollLayer which : kSceneryLayers)
        EXPECT_GT(background->scrollLayers[which]->getPositionY(), 960) << which;

    // Going back to a positive speed has to undo the turn as well as the direction, or the scenery
    // would stay upside down.
    background->scrollSpeed = 1;
    background->restart();
    frames(10);
    for (BackGround::ScrollLayer which : kSceneryLayers) {
        EXPECT_FLOAT_EQ(background->scrollLayers[which]->getRotation(), 0) << which;
        EXPECT_LT(background->scrollLayers[which]->getPositionY(), 0) << which;
    }
}

TEST_F(BackGroundTest, RemoteGroundRisesFromBelowTheScreenWithoutTurning) {
    BackGround* background = show(9105);
    Sprite* ground = background->scrollLayers[BackGround::kLayer00];
    frames(10);
    background->scrollSpeed = -1;
    background->restart();
    // The height as drawn: the texture's pixels times the vertical scale. The position is in the
    // scene's coordinates, so the unscaled height would not match it.
    float pictureHeight = float(ground->getTexture()->getPixelsHigh()) * ground->getScaleY();
    EXPECT_FLOAT_EQ(ground->getRotation(), 0);
    EXPECT_FLOAT_EQ(ground->getPositionY(), -pictureHeight);
    // The exception holds for the ground alone: layer 03 of the same graphic still turns.
    EXPECT_FLOAT_EQ(background->scrollLayers[BackGround::kLayer03]->getRotation(), 180);
    frames(10);
    EXPECT_GT(ground->getPositionY(), -pictureHeight);
}

TEST_F(BackGroundTest, Layer03MovesFourPictureHeightsEveryCycle) {
    BackGround* background = show(1001);
    background->scrollSpeed = 1;
    background->restart();
    Sprite* layer = background->scrollLayers[BackGround::kLayer03];
    // The content size leaves the scale out. At a vertical scale of 4, which this layer has in
    // graphic 1002, four content heights are one picture as drawn.
    float fourHeights = 4 * layer->getContentSize().height;
    ASSERT_GT(fourHeights, 0);
    // Halfway through the 0.6 s cycle (the first step of an action counts no time).
    frames(framesFor(0.3f) + 1);
    // Half the time gives half the way, so the scrolling must be even. With a picture 240 points
    // high the whole way is 960 and the layer stands at -480 here.
    EXPECT_NEAR(layer->getPositionY(), -fourHeights * 0.5f, 1e-2);
    // The other half of the 0.6 s is left until the jump.
    EXPECT_NEAR(framesToNextCycle(layer, framesFor(1)), framesFor(0.3f), 2);
}

TEST_F(BackGroundTest, PauseHoldsTheLayersWhileTheSpeedKeepsEasing) {
    BackGround* background = show(1001);
    frames(3);
    background->pause(true);
    std::vector<float> held;
    // Walks the whole array, the boss layer included, so this needs a local graphic such as 1001,
    // where no entry is null. The held values keep the index of their layer.
    for (Sprite* layer : background->scrollLayers) held.push_back(layer->getPositionY());
    float speed = background->scrollSpeed;
    frames(framesFor(0.5f));
    for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(background->scrollLayers[i]->getPositionY(), held[i]) << i;
    // The easing must not hang on the paused layer actions: the speed goes on falling while the
    // positions above stay exactly the same.
    EXPECT_LT(background->scrollSpeed, speed);

    background->pause(false);
    frames(2);
    EXPECT_NE(background->scrollLayers[BackGround::kLayer00]->getPositionY(), held[BackGround::kLayer00]);
}

TEST_F(BackGroundTest, BossAreaFadesInItsLayerAndHidesTheMiddleLayers) {
    BackGround* background = show(1001);
    background->BossEriaChange(true);
    Sprite* boss = background->scrollLayers[BackGround::kBossLayer];
    // The copy is a node of its own, and its opacity is checked apart from the layer's. If it did
    // not fade along, half of the scrolling strip would show at once.
    engine::Node* bossCopy = boss->getChildren().front();
    EXPECT_TRUE(boss->isVisible());
    // The layer is made visible at opacity 0, so that it does not flash up before its fade begins.
    EXPECT_EQ(boss->getOpacity(), 0);
    EXPECT_EQ(bossCopy->getOpacity(), 0);
    EXPECT_TRUE(background->scrollLayers[BackGround::kLayer00]->isVisible());
    EXPECT_FALSE(background->scrollLayers[BackGround::kLayer01]->isVisible());
    EXPECT_FALSE(background->scrollLayers[BackGround::kLayer02]->isVisible());
    EXPECT_TRUE(background->scrollLayers[BackGround::kLayer03]->isVisible());
    // The fade takes 0.75 s; two more frames leave room for its start and for rounding.
    frames(framesFor(0.75f) + 2);
    EXPECT_EQ(boss->getOpacity(), 255);
    EXPECT_EQ(bossCopy->getOpacity(), 255);
    // The boss layer has to scroll already while it fades in, not just after it.
    EXPECT_LT(boss->getPositionY(), 0);

    // Leaving the boss area has no fade: the layers are checked without running a frame in
    // between.
    background->BossEriaChange(false);
    EXPECT_FALSE(boss->isVisible());
    for (BackGround::ScrollLayer which : kSceneryLayers)
        EXPECT_TRUE(background->scrollLayers[which]->isVisible()) << which;
}

TEST_F(BackGroundTest, BlackMaskFadesInAndOutThenHides) {
    BackGround* background = show(1001);
    background->BlackMaskChange(true, 0.5f);
    EXPECT_TRUE(background->blackMask->isVisible());
    EXPECT_EQ(background->blackMask->getOpacity(), 0);
    frames(framesFor(0.5f) + 2);
    EXPECT_EQ(background->blackMask->getOpacity(), 255);

    background->BlackMaskChange(false, 0.5f);
    // Halfway through the fade the mask must still be visible. Hiding it at the start of the call
    // would make the darkness vanish at once.
    frames(framesFor(0.25f));
    EXPECT_TRUE(background->blackMask->isVisible());
    EXPECT_LT(background->blackMask->getOpacity(), 255);
    frames(framesFor(0.25f) + 2);
    EXPECT_FALSE(background->blackMask->isVisible());
}

TEST_F(BackGroundTest, StretchGraphicWidensLayer02AgainAndAgain) {
    BackGround* background = show(1001);
    Sprite* layer = background->scrollLayers[BackGround::kLayer02];
    // The scale that fills the 640 points: a picture 320 wide would need 2.
    float fullWidth = 640 / layer->getContentSize().width;
    EXPECT_FLOAT_EQ(layer->getScaleX(), fullWidth);
    frames(3);
    // The first widening has begun by now, which sets the layer back from full width to 0.4.
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.4f);
    float widest = 0;
    int restarts = 0;
    for (int frame = 0; frame < framesFor(1); ++frame) {
        float before = layer->getScaleX();
        frames(1);
        widest = std::max(widest, layer->getScaleX());
        // The scale grows within one widening, so a drop from one frame to the next marks the
        // start of another.
        if (layer->getScaleX() < before) ++restarts;
    }
    EXPECT_GE(restarts, 2);
    // The layer must reach at least full width before it starts over, otherwise the screen's edges
    // would stay uncovered.
    EXPECT_GE(widest, fullWidth);
}

}  // namespace
}  // namespace presentation_test
