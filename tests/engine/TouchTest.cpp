// The view's conversion of surface pixels to design points, and the delivery
// of touches to multi-touch and single-touch layers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "tests/engine/TouchFixture.h"

namespace battle_test {
namespace {

using engine::Rect;
using engine::Vec2;
using Log = std::vector<std::string>;

struct ViewCase {
    float frameWidth, frameHeight;
    // Surface pixels per design point, the same on both axes.
    float scale;
    Rect viewport;
    Vec2 surfacePoint, designPoint;
};

// The scale is the smaller of width / 640 and height / 960. For 1080x1920 that is 1.6875 rather
// than 2; the design is then 960 * 1.6875 = 1620 pixels high, which leaves (1920 - 1620) / 2 = 150
// above and below. Points in the bars convert to places outside the design area and are not
// clamped: x 0 in the square frame gives -166.67 / 1.0417 = -160.
TEST_F(TouchTest, TheViewShowsTheWholeDesignAreaAndConvertsPointsAcrossTheBars) {
    const ViewCase cases[] = {
        // Same aspect: no bars.
        {640, 960, 1, Rect(0, 0, 640, 960), Vec2(0, 0), Vec2(0, 960)},
        // Taller than the design: bars of 150 pixels above and below.
        {1080, 1920, 1.6875f, Rect(0, 150, 1080, 1620), Vec2(540, 960), Vec2(320, 480)},
        {1080, 1920, 1.6875f, Rect(0, 150, 1080, 1620), Vec2(1080, 150), Vec2(640, 960)},
        {1080, 1920, 1.6875f, Rect(0, 150, 1080, 1620), Vec2(0, 1770), Vec2(0, 0)},
        {1080, 1920, 1.6875f, Rect(0, 150, 1080, 1620), Vec2(0, 0), Vec2(0, 1770 / 1.6875f)},  // in the top bar
        // Square: bars of 166.67 pixels left and right.
        {1000, 1000, 1000 / 960.0f, Rect(166.6667f, 0, 666.6667f, 1000), Vec2(500, 500), Vec2(320, 480)},
        {1000, 1000, 1000 / 960.0f, Rect(166.6667f, 0, 666.6667f, 1000), Vec2(0, 1000), Vec2(-160, 0)},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight));
        view()->setFrameSize(c.frameWidth, c.frameHeight);
        EXPECT_FLOAT_EQ(view()->getScale(), c.scale);
        Rect viewport = view()->getViewPortRect();
        EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 1e-3);
        Vec2 design = view()->convertToDesign(c.surfacePoint);
        EXPECT_NEAR(design.x, c.designPoint.x, 1e-3);
        EXPECT_NEAR(design.y, c.designPoint.y, 1e-3);
        // The director was given this same view, so the two results are compared without a
        // tolerance.
        Vec2 viaDirector = engine::Director::getInstance()->convertToGL(c.surfacePoint);
        EXPECT_EQ(viaDirector, design);
    }
}

TEST_F(TouchTest, AnUnusableFrameSizeIsRefusedAndTheOldOneKept) {
    engine::setWarningsQuiet(true);
    view()->setFrameSize(1080, 1920);
    // NaN is neither below, equal to nor above 0, so a check for a width of 0 or less alone would
    // let it through.
    for (float bad : {0.0f, -5.0f, std::nanf("")}) view()->setFrameSize(bad, 1920);
    engine::setWarningsQuiet(false);
    EXPECT_EQ(view()->getFrameSize(), engine::Size(1080, 1920));
    EXPECT_FLOAT_EQ(view()->getScale(), 1.6875f);
}

TEST_F(TouchTest, AMultiTouchLayerGetsOneTouchPerEventWithItsIdInDesignPoints) {
    auto* layer = RecordingLayer::create();
    scene->addChild(layer);
    // The fixture's began and its siblings flip y for a height of 960, so with this frame the test
    // calls the view directly.
    view()->setFrameSize(1080, 1920);
    // Surface pixels of the 1080x1920 frame; the design points follow in the log.
    view()->handleTouchBegan(0, 540, 960);
    view()->handleTouchBegan(1, 0, 1770);
    frames(1);
    view()->handleTouchMoved(0, 1080, 150);
    view()->handleTouchEnded(1, 0, 1770);
    view()->handleTouchCancelled(0, 1080, 150);
    view()->handleTouchMoved(0, 1, 1);  // no longer down: ignored
    EXPECT_EQ(layer->log, (Log{"began 0 (320,480)", "began 1 (0,0)", "moved 0 (640,960)", "ended 1 (0,0)",
                               "cancelled 0 (640,960)"}));
}

TEST_F(TouchTest, ABeganForAnIdThatIsStillDownCancelsTheOldTouchFirst) {
    auto* layer = RecordingLayer::create();
    scene->addChild(layer);
    began(3, 10, 10);
    // The cancel carries the old position (10,10), so the layer can close the first touch before
    // the second one starts.
    began(3, 20, 20);
    ended(3, 30, 30);
    EXPECT_EQ(layer->log, (Log{"began 3 (10,10)", "cancelled 3 (10,10)", "began 3 (20,20)", "ended 3 (30,30)"}));
}

TEST_F(TouchTest, TouchesThatWereDownWhenTheDirectorEndedAreForgotten) {
    scene->addChild(RecordingLayer::create());
    began(0, 10, 10);
    // Touch 0 is still down here. If it survived, the new layer would log an end for it, or a
    // cancel when id 0 begins again.
    engine::Director::getInstance()->end();
    auto* fresh = engine::Scene::create();
    auto* layer = RecordingLayer::create();
    fresh->addChild(layer);
    engine::Director::getInstance()->runWithScene(fresh);
    ended(0, 10, 10);
    began(0, 20, 20);
    ended(0, 20, 20);
    EXPECT_EQ(layer->log, (Log{"began 0 (20,20)", "ended 0 (20,20)"}));
}

TEST_F(TouchTest, ATargetedLayerSwallowsTheTouchesItClaimsAndOnlyThose) {
    auto* standard = RecordingLayer::create();
    scene->addChild(standard);
    auto* targeted = TargetedRecordingLayer::create();
    // The claim is decided once, when the touch begins: touch 0, claimed at x 100, stays with this
    // layer at 400, and touch 1, declined at 500, stays with the other layer at 200.
    targeted->claims = [](engine::Touch* t) { return t->getLocation().x < 320; };
    scene->addChild(targeted);

    began(0, 100, 100);
    began(1, 500, 100);
    moved(0, 400, 110);  // still the targeted layer's, though now on the right
    moved(1, 200, 110);
    ended(0, 400, 110);
    ended(1, 200, 110);

    EXPECT_EQ(targeted->log, (Log{"claimed 0 (100,100)", "declined 1 (500,100)", "moved 0 (400,110)",
                                  "ended 0 (400,110)"}));
    EXPECT_EQ(standard->log, (Log{"began 1 (500,100)", "moved 1 (200,110)", "ended 1 (200,110)"}));
}

TEST_F(TouchTest, LayersGetTouchesOnlyWhileInTheRunningSceneAndTouchEnabled) {
    auto* layer = RecordingLayer::create();
    // The test's reference keeps the layer alive while it is outside the scene, since tap runs
    // frames and the pool lets go of it.
    layer->retain();
    tap(0, 1, 1);  // not yet in the scene
    scene->addChild(layer);
    tap(1, 2, 2);
    layer->setTouchEnabled(false);
    tap(2, 3, 3);
    layer->setTouchEnabled(true);
    tap(3, 4, 4);
    layer->removeFromParent();
    tap(4, 5, 5);
    EXPECT_EQ(layer->log, (Log{"began 1 (2,2)", "ended 1 (2,2)", "began 3 (4,4)", "ended 3 (4,4)"}));
    layer->release();
}

TEST_F(TouchTest, ALayerThatRemovesItselfInItsOwnHandlerLivesUntilTheEventIsDelivered) {
    bool destroyed = false;
    auto* layer = RecordingLayer::create();
    layer->destroyed = &destroyed;
    bool aliveInHandler = false;
    layer->onBegan = [&](RecordingLayer* self) {
        self->removeFromParent();
        self->log.push_back("after removal");  // the layer is still valid here
        // The flag is set by the layer's destructor, so false here means the layer has outlived
        // its removal from the scene.
        aliveInHandler = !destroyed;
    };
    auto* later = RecordingLayer::create();
    scene->addChild(layer);
    scene->addChild(later);
    frames(1);  // the pool lets go of both layers; only the scene holds them

    began(0, 50, 50);
    EXPECT_TRUE(aliveInHandler);
    // The last reference is gone by the time the touch call returns, with no further frame needed.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(later->log, (Log{"began 0 (50,50)"}));
    ended(0, 50, 50);
    frames(1);
    EXPECT_EQ(later->log, (Log{"began 0 (50,50)", "ended 0 (50,50)"}));
}

TEST_F(TouchTest, AHandlerRemovedDuringAnEventMissesItAndOneAddedStartsWithTheNextEvent) {
    auto* remover = RecordingLayer::create();
    auto* removed = RecordingLayer::create();
    auto* added = RecordingLayer::create();
    added->retain();
    remover->onBegan = [&](RecordingLayer*) {
        removed->removeFromParent();
        // The event under way does not reach a layer added now; its first entry is the move. The
        // hook runs only on began, so the layer is added once.
        scene->addChild(added);
    };
    scene->addChild(remover);
    // The order matters: the remover must get the event first, or the other layer would log its
    // began before being removed.
    scene->addChild(removed);

    began(0, 7, 8);
    moved(0, 9, 10);
    ended(0, 9, 10);
    EXPECT_EQ(removed->log, Log{});
    EXPECT_EQ(added->log, (Log{"moved 0 (9,10)", "ended 0 (9,10)"}));
    added->release();
}

}  // namespace
}  // namespace battle_test
