// The desktop window under SDL's offscreen video driver: its backend draws
// real frames and hands itself out once.
#include <gtest/gtest.h>

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace {

// The fixture undoes what its test changes on the shared director and view, so that later tests
// start from no backend and a 640x960 frame. The test opens a 320x480 window, moves the window's
// backend into the director, runs a scene for two frames and reads the pixels back through a
// pointer kept from before the move.
class DesktopWindowTest : public battle_test::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        engine::Director::getInstance()->setRenderBackend(nullptr);
        engine::GLView::sharedOpenGLView()->setFrameSize(640, 960);
    }
};

TEST_F(DesktopWindowTest, BackendDrawsTheDirectorFrameIntoTheWindow) {
    auto window = engine::DesktopWindow::open("battle test", 320, 480);
    ASSERT_TRUE(window);
    auto backend = window->takeBackend();
    ASSERT_TRUE(backend);
    EXPECT_FALSE(window->takeBackend());
    EXPECT_EQ(backend->getOutputSize(), engine::Size(320, 480));
    // Taken before the move into the director below, which empties `backend`; the pixels are read
    // through this pointer.
    engine::RenderBackend* drawing = backend.get();

    auto* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(320, 480);
    view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
    director->setOpenGLView(view);
    director->setRenderBackend(std::move(backend));
    engine::Scene* scene = engine::Scene::create();
    auto* sprite = engine::Sprite::createWithTexture(
        engine::Texture2D::createWithImage(render_test::solidImage(100, 100, {0, 200, 0, 255})));
    sprite->setPosition(engine::Vec2(100, 100));
    scene->addChild(sprite);
    director->runWithScene(scene);
    frames(2);

    engine::Image frame;
    ASSERT_TRUE(drawing->readPixels(frame));
    // The scale is 0.5 and image rows count from the top, so the sprite centre (100, 100) lands at
    // x 50, y 480 - 50 = 430. Pixel (200, 200) is design point (400, 560), well outside the
    // sprite.
    EXPECT_TRUE(render_test::rgbNear(render_test::colorAt(frame, 50, 430), {0, 200, 0, 255}));
    EXPECT_TRUE(render_test::rgbNear(render_test::colorAt(frame, 200, 200), {0, 0, 0, 255}));

    engine::DesktopEvent event;
    while (window->pollEvent(event)) EXPECT_NE(event.type, engine::DesktopEvent::Type::TouchBegan);
}

}  // namespace
