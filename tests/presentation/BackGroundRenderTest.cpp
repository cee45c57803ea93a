// Background frames drawn into the offscreen picture and saved as PNG: the
// overlays of the special graphics change the colours below them as their
// blend function and equation say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Image.h"
#include "engine/scene/Scene.h"
#include "presentation/BackGround.h"
#include "presentation/EquationSprite.h"
#include "support/EngineFixture.h"

namespace presentation_test {
namespace {

// Half the design size: one surface pixel is two design points.
constexpr int kWidth = 320, kHeight = 480;

struct Rgb {
    int r, g, b;
};

Rgb pixel(const engine::Image& image, int designX, int designY) {
    uint32_t p = image.pixelAt(designX / 2, kHeight - 1 - designY / 2);
    return {int(p >> 24 & 0xFF), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF)};
}

class BackGroundRenderTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* director = engine::Director::getInstance();
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
        director->setOpenGLView(view);
        auto backend = engine::createOffscreenBackend(kWidth, kHeight);
        ASSERT_TRUE(backend);
        offscreen = backend.get();
        director->setRenderBackend(std::move(backend));
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Director::getInstance()->setRenderBackend(nullptr);
        engine::GLView::sharedOpenGLView()->setFrameSize(640, 960);
    }

    // Draws one frame into the PNG file `name` and reads it back.
    engine::Image render(const std::string& name) {
        frames(1);
        engine::Image frame;
        EXPECT_TRUE(offscreen->readPixels(frame));
        std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
        EXPECT_TRUE(frame.saveToPNG(path)) << path;
        engine::Image png;
        EXPECT_TRUE(png.initWithFile(path));
        return png;
    }
    // The graphic in a running scene, its layers standing still.
    BackGround* standingBackground(int id) {
        engine::Scene* scene = engine::Scene::create();
        BackGround* background = BackGround::create();
        background->initBackGround(id);
        scene->addChild(background, 0);
        engine::Director::getInstance()->runWithScene(scene);
        background->pause(true);
        return background;
    }

    engine::RenderBackend* offscreen = nullptr;
};

TEST_F(BackGroundRenderTest, ReverseSubtractOverlayTakesItsColourAwayFromTheScene) {
    BackGround* background = standingBackground(8200);
    engine::Image withOverlay = render("background-8200.png");
    background->overlay->setVisible(false);
    engine::Image without = render("background-8200-no-overlay.png");

    // Left of the large layer 03 the ground is all there is under the overlay.
    for (int y : {100, 300, 700}) {
        SCOPED_TRACE(testing::Message() << "design y " << y);
        Rgb below = pixel(without, 60, y), shown = pixel(withOverlay, 60, y);
        ASSERT_GT(below.g + below.b, 0);
        EXPECT_NEAR(shown.r, std::max(0, below.r - 139), 3);
        EXPECT_NEAR(shown.g, std::max(0, below.g - 50), 3);
        EXPECT_NEAR(shown.b, std::max(0, below.b - 15), 3);
    }
}

TEST_F(BackGroundRenderTest, MultiplyOverlayWarmsTheScene) {
    BackGround* background = standingBackground(9105);
    engine::Image withOverlay = render("background-9105.png");
    background->overlay->setVisible(false);
    engine::Image without = render("background-9105-no-overlay.png");

    for (int y : {100, 300, 700}) {
        SCOPED_TRACE(testing::Message() << "design y " << y);
        Rgb below = pixel(without, 60, y), shown = pixel(withOverlay, 60, y);
        ASSERT_GT(below.b, 0);
        EXPECT_NEAR(shown.r, below.r, 3);
        EXPECT_NEAR(shown.g, below.g * 151 / 255, 3);
        EXPECT_NEAR(shown.b, below.b * 95 / 255, 3);
    }
}

}  // namespace
}  // namespace presentation_test
