// One offscreen frame of 500 rotated, scaled, translucent sprites drawn by the
// engine (director frame: scene walk, render queue, SDL backend) against the
// same quads drawn straight through SDL, one SDL_RenderGeometry call each, on
// the same renderer. The ratio of the two times is the engine's overhead.
// Range 1: every sprite shares one texture (the engine merges them into one
// call); range 2: two textures alternate, so no two neighbours merge.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/backends/DirectDraw.h"
#include "engine/backends/RenderBackends.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

constexpr int kSprites = 500;
constexpr int kWidth = 640, kHeight = 960;

Image disc(int side, Color4B color) {
    Image image;
    image.width = image.height = side;
    image.pixels.resize(static_cast<size_t>(side) * side * 4);
    float r = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = color.r, p[1] = color.g, p[2] = color.b;
            p[3] = dx * dx + dy * dy <= r * r ? color.a : 0;
        }
    return image;
}

// The director with an offscreen backend and a scene of kSprites sprites.
struct DrawScene {
    std::vector<Sprite*> sprites;
    RenderBackend* backend = nullptr;

    explicit DrawScene(int textureCount) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Director* director = Director::getInstance();
        director->reinit();
        director->setFixedFrameStep(1.0f / 60);
        GLView* view = GLView::sharedOpenGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
        director->setOpenGLView(view);
        auto offscreen = createOffscreenBackend(kWidth, kHeight);
        backend = offscreen.get();
        director->setRenderBackend(std::move(offscreen));

        Texture2D* textures[2] = {Texture2D::createWithImage(disc(48, {255, 160, 40, 255})),
                                  Texture2D::createWithImage(disc(48, {60, 160, 255, 255}))};
        Scene* scene = Scene::create();
        Random::shared().seed(7);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* sprite = Sprite::createWithTexture(textures[i % textureCount]);
            sprite->setPosition(Vec2(Random::shared().nextFloat() * kWidth, Random::shared().nextFloat() * kHeight));
            sprite->setRotation(Random::shared().nextFloat() * 360);
            sprite->setScale(0.5f + Random::shared().nextFloat(), 0.5f + Random::shared().nextFloat());
            sprite->setOpacity(static_cast<uint8_t>(128 + Random::shared().next() % 128));
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        director->runWithScene(scene);
        director->mainLoop();
    }
    ~DrawScene() {
        Director::getInstance()->end();
        Director::getInstance()->setRenderBackend(nullptr);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    DrawScene scene(static_cast<int>(state.range(0)));
    if (!scene.backend) {
        state.SkipWithError("no offscreen backend");
        return;
    }
    for (auto _ : state) {
        Director::getInstance()->mainLoop();
        direct::finish(*scene.backend);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DirectSdlFrame(benchmark::State& state) {
    DrawScene scene(static_cast<int>(state.range(0)));
    if (!scene.backend) {
        state.SkipWithError("no offscreen backend");
        return;
    }
    // The same quads, in output pixels (design and output sizes agree here).
    struct Quad {
        RenderBackend::TextureHandle texture;
        Vertex corners[4];
    };
    std::vector<Quad> quads;
    for (Sprite* sprite : scene.sprites) {
        Quad quad{sprite->getTexture()->handleFor(*scene.backend), {}};
        AffineTransform toWorld = sprite->nodeToWorldTransform();
        Size size = sprite->getContentSize();
        const Vec2 local[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i)
            quad.corners[i] = Vertex{toWorld.apply(local[i]), uv[i], Color4B{255, 255, 255, sprite->getOpacity()}};
        quads.push_back(quad);
    }
    for (auto _ : state) {
        scene.backend->beginFrame(Color4B{0, 0, 0, 255});
        for (const Quad& quad : quads) direct::drawQuad(*scene.backend, quad.texture, quad.corners);
        scene.backend->endFrame();
        direct::finish(*scene.backend);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DirectSdlFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
