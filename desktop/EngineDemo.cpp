/*
 * Builds a small animated scene and runs it offscreen through the director for a set number of
 * frames, without a host script or session. runEngineDemo installs the backend, then the view,
 * then the scene that demoScene puts together. Each mainLoop call is one fixed step, so how far
 * the actions have come depends on the frame number and not on the speed of the machine.
 */
#include "desktop/EngineDemo.h"

#include <cstdlib>

#include "desktop/ResourceRoot.h"
#include "engine/actions/Actions.h"
#include "engine/backends/RenderBackends.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Image.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace desktop {

namespace {

// Surface, view and design size all use these two, so one scene unit is one pixel. Several
// positions in demoScene are plain numbers chosen to fit them.
constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr float kFrameStep = 1.0f / 60.0f;

// Runs two endless actions side by side: a move of 220 along y and back, seconds each way, and a
// full turn in the time of one move. The two moves cancel out, so the ball comes back to its
// position after each round.
engine::Sprite* orbitingBall(engine::Vec2 position, engine::Color3B tint, float seconds) {
    engine::Sprite* ball = engine::Sprite::create("demo_ball.png");
    ball->setPosition(position);
    ball->setColor(tint);
    ball->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::MoveBy::create(seconds, {0, 220}), 2),
        engine::EaseInOut::create(engine::MoveBy::create(seconds, {0, -220}), 2))));
    ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds, 360)));
    return ball;
}

engine::ParticleSystem* burst(engine::Vec2 position) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(120);
    particles->setDuration(0);
    particles->setLife(1.2f);
    particles->setLifeVar(0.4f);
    particles->setAngle(90);
    particles->setAngleVar(180);
    particles->setSpeed(260);
    particles->setSpeedVar(80);
    particles->setGravity({0, -200});
    particles->setStartSize(36);
    particles->setEndSize(8);
    particles->setStartColor({1, 0.9f, 0.3f, 1});
    // Alpha goes from 1 to 0, so the particles fade out while they shrink from 36 to 8.
    particles->setEndColor({1, 0.2f, 0.1f, 0});
    particles->setTexture(engine::TextureCache::shared().addImage("demo_star.png"));
    particles->setBlendFunc(engine::BlendFunc::additive());
    particles->setPosition(position);
    // Nothing here keeps a pointer to the burst, so it is left to remove itself when it is done.
    particles->setAutoRemoveOnFinish(true);
    return particles;
}

engine::Scene* demoScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::create("demo_background.png");
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    // The negative order puts the background behind the other children.
    scene->addChild(background, -1);

    // The balls stand at the quarter points of the width and are back at their start after 2.0,
    // 2.6 and 1.6 seconds, so they move out of step.
    scene->addChild(orbitingBall({160, 380}, {255, 127, 127}, 1.0f));
    scene->addChild(orbitingBall({320, 380}, {0, 168, 255}, 1.3f));
    scene->addChild(orbitingBall({480, 380}, {55, 255, 55}, 0.8f));

    engine::Label* title = engine::Label::create("エンジンデモ", "histrical_L.ttf", 48);
    title->setPosition(kWidth / 2.0f, 820);
    // One pulse lasts a second: half of it growing to 1.15, half returning to 1.0.
    title->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.15f), engine::ScaleTo::create(0.5f, 1.0f))));
    scene->addChild(title);

    // The burst starts after half a second, so the picture catches it in flight.
    scene->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFuncN::create([](engine::Node* node) { node->addChild(burst({320, 620}), 5); })));
    // At 1/60 s per step the half second is over around frame 30, so a much earlier screenshot has
    // no burst in it.
    return scene;
}

}  // namespace

int runEngineDemo(const DemoOptions& options, std::ostream& err) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (auto root = defaultResourceRoot()) engine::FileUtils::shared().setResourceRoot(*root);

    auto* director = engine::Director::getInstance();
    director->reinit();
    std::unique_ptr<engine::RenderBackend> backend = engine::createOffscreenBackend(kWidth, kHeight);
    if (!backend) {
        err << "battle: cannot draw offscreen\n";
        return 1;
    }
    director->setRenderBackend(std::move(backend));
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(kWidth, kHeight);
    view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
    director->setOpenGLView(view);
    director->setFixedFrameStep(kFrameStep);
    director->runWithScene(demoScene());

    int status = 0;
    for (int frame = 0; frame < options.frames; ++frame) {
        director->mainLoop();
        // The default of -1 matches no frame, so nothing is saved unless a frame is asked for.
        if (frame != options.screenshotFrame) continue;
        engine::Image picture;
        // A failed save sets the exit status, but the remaining frames still run.
        if (!director->getRenderBackend()->readPixels(picture) || !picture.saveToPNG(options.screenshotFile)) {
            err << "battle: cannot write " << options.screenshotFile << "\n";
            status = 1;
        }
    }
    // The director ends while it still has its backend, which is released only afterwards.
    director->end();
    director->setRenderBackend(nullptr);
    return status;
}

}  // namespace desktop
