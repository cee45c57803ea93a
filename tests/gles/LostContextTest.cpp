// A phone app in the background loses its GL context: the host destroys it,
// makes a new one when the app comes back and resumes the module. The next
// frame draws the same picture as a run that kept its context, so every
// texture was uploaded again into the new context before it was drawn.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "gles/AutoplayedBattle.h"
#include "gles/HostGlContext.h"
#include "gles/PictureCompare.h"
#include "host/EntryPoints.h"
#include "support/EngineFixture.h"

namespace gles_test {
namespace {

constexpr const char* kExample = "quest-three-stages.json";
constexpr int kWidth = 640, kHeight = 960;
// Balls are on the field: pictures, labels and the HUD all show.
constexpr int kPauseFrame = 400;

// How the host comes back: a renderer that makes a new context calls
// nativeInit again; a host may also call only nativeOnResume.
enum class Return { NativeInitAgain, ResumeOnly };

struct LossCase {
    const char* name;
    Return hostReturn;
};

class LostContextTest : public battle_test::EngineTest, public ::testing::WithParamInterface<LossCase> {
protected:
    void TearDown() override {
        engine::Director::getInstance()->setRenderBackend(nullptr);
        EngineTest::TearDown();
    }

    // Plays to kPauseFrame, drawing every frame, goes to the background and
    // back, and returns the picture of the first frame after the return.
    // With `loseContext` the host's context is destroyed in the background
    // and a new one is current when the app returns.
    static engine::Image frameAfterReturn(bool loseContext, Return hostReturn) {
        auto context = std::make_unique<HostGlContext>(kWidth, kHeight);
        EXPECT_EQ(context->error(), "");
        AutoplayedBattle battle(example(kExample));
        EXPECT_TRUE(engine::drawsIntoHostContext(*engine::Director::getInstance()->getRenderBackend()));
        EXPECT_TRUE(battle.runUntil(kPauseFrame));
        nativeOnPause();
        if (loseContext) {
            context.reset();
            context = std::make_unique<HostGlContext>(kWidth, kHeight);
            EXPECT_EQ(context->error(), "");
            if (hostReturn == Return::NativeInitAgain) nativeInit(kWidth, kHeight);
        }
        nativeOnResume();
        battle.runFrame();
        return context->readPixels();
    }
};

TEST_P(LostContextTest, TheFirstFrameInTheNewContextDrawsThePictureOfAKeptContext) {
    engine::Image kept = frameAfterReturn(false, GetParam().hostReturn);
    engine::Image recreated = frameAfterReturn(true, GetParam().hostReturn);
    EXPECT_GT(shownPixels(kept), kWidth * kHeight / 2);
    EXPECT_TRUE(matchAtFixedPoints(recreated, kept, 0, 1)) << "every pixel";
}

INSTANTIATE_TEST_SUITE_P(HostReturn, LostContextTest,
                         ::testing::Values(LossCase{"NativeInitAgain", Return::NativeInitAgain},
                                           LossCase{"ResumeOnly", Return::ResumeOnly}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gles_test
