// Frames of a real battle drawn into the host's GL ES 2 context through the
// entry points, read back with glReadPixels and checked at fixed points
// against the same frames drawn by the desktop's offscreen backend (the GL ES
// 2 backend on a pbuffer of its own), the slow-time overlay's subtract
// equation included: the host's context is found, sized and drawn as a
// context of the engine's own. What each blend draws is checked against GL's
// blending arithmetic in GlesBlendTest and tests/render.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "gles/AutoplayedBattle.h"
#include "gles/HostGlContext.h"
#include "gles/PictureCompare.h"
#include "quest/NodeTags.h"
#include "quest/QuestBattle.h"
#include "support/EngineFixture.h"

namespace gles_test {
namespace {

constexpr const char* kExample = "quest-three-stages.json";
constexpr int kWidth = 640, kHeight = 960;
// The battle's set-up on screen, and balls falling in the tap phase.
constexpr int kSetUpFrame = 90;
constexpr int kTapPhaseFrame = 600;
// Frames into the slow time, once its overlay has opened over the field.
constexpr int kIntoSlowTime = 30;
constexpr int kTolerance = 8;

bool slowOverlayIsOpen() {
    QuestBattle* battle = QuestBattle::getSharedQuestBattle();
    engine::Node* overlay = battle ? battle->getChildByTag(node_tag::kSlowOverlay) : nullptr;
    return overlay && overlay->getOpacity() == 255 && overlay->getScaleX() >= kWidth;
}

class HostBattleDrawingTest : public battle_test::EngineTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->setDrawingEnabled(true);
        engine::Director::getInstance()->setRenderBackend(nullptr);
        EngineTest::TearDown();
    }

    // The first frame with the slow-time overlay open, found without drawing.
    static int slowOverlayFrame() {
        AutoplayedBattle battle(example(kExample));
        while (!slowOverlayIsOpen())
            if (!battle.runFrame()) return -1;
        return battle.frame() + kIntoSlowTime;
    }

    // Plays the battle and keeps the picture of each of `frames` (ascending),
    // read by `read` right after the frame; the other frames are not drawn.
    static std::vector<engine::Image> capture(const std::vector<int>& frames,
                                              const std::function<engine::Image()>& read) {
        auto* director = engine::Director::getInstance();
        AutoplayedBattle battle(example(kExample));
        std::vector<engine::Image> pictures;
        for (int frame : frames) {
            director->setDrawingEnabled(false);
            if (!battle.runUntil(frame)) break;
            director->setDrawingEnabled(true);
            battle.runFrame();
            pictures.push_back(read());
        }
        director->setDrawingEnabled(true);
        return pictures;
    }
};

TEST_F(HostBattleDrawingTest, FramesMatchTheOffscreenBackendAtFixedPoints) {
    int slowFrame = slowOverlayFrame();
    ASSERT_GT(slowFrame, kTapPhaseFrame) << "the autoplayed battle reaches slow time";
    const std::vector<int> frames = {kSetUpFrame, kTapPhaseFrame, slowFrame};

    // The desktop's offscreen backend: one the host script's nativeInit keeps.
    std::vector<engine::Image> expected;
    {
        auto offscreen = engine::createOffscreenBackend(kWidth, kHeight);
        ASSERT_TRUE(offscreen);
        engine::RenderBackend* reference = offscreen.get();
        engine::Director::getInstance()->setRenderBackend(std::move(offscreen));
        expected = capture(frames, [reference] {
            engine::Image picture;
            EXPECT_TRUE(reference->readPixels(picture));
            return picture;
        });
        engine::Director::getInstance()->setRenderBackend(nullptr);
    }
    ASSERT_EQ(expected.size(), frames.size());

    // The host's context, current when the script calls nativeInit.
    HostGlContext context(kWidth, kHeight);
    ASSERT_EQ(context.error(), "");
    std::vector<engine::Image> drawn = capture(frames, [&context] {
        EXPECT_TRUE(engine::drawsIntoHostContext(*engine::Director::getInstance()->getRenderBackend()));
        return context.readPixels();
    });
    ASSERT_EQ(drawn.size(), frames.size());

    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GT(shownPixels(drawn[i]), kWidth * kHeight / 2) << "frame " << frames[i] << " shows the battle";
        EXPECT_TRUE(matchAtFixedPoints(drawn[i], expected[i], kTolerance)) << "frame " << frames[i];
    }
    // The overlay subtracts the field from its colour: the two renderers agree on
    // it, and the frame differs from the one before the slow time.
    EXPECT_FALSE(matchAtFixedPoints(drawn[2], drawn[1], kTolerance));
}

}  // namespace
}  // namespace gles_test
