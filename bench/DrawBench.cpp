// One offscreen frame of 500 rotated, scaled, translucent sprites drawn by the
// engine (director frame: scene walk, render queue, backend) against the same
// quads drawn straight on the same renderer, past the engine. The ratio of
// the two times is the engine's overhead. Two renderers:
// - SDL's software renderer (headless screenshots without GL): one
//   SDL_RenderGeometry call per quad;
// - GL ES 2 (the host-context backend, on an EGL pbuffer as a phone host's
//   renderer makes one): hand-written GL, all quads in one streamed vertex
//   buffer, one draw call per run of quads with the same texture.
// Range 1: every sprite shares one texture (the engine merges them into one
// call); range 2: two textures alternate, so no two neighbours merge.
//
// Mesa's software rasteriser draws the GL ES 2 frames; on a busy machine its
// worker threads make wall times jitter, so the GL ES 2 figures are best taken
// with the rasteriser on the measured thread:
//   LP_NUM_THREADS=0 bench_DrawBench --benchmark_filter=Gles
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "PbufferContext.h"
#include "engine/backends/DirectDraw.h"
#include "engine/backends/GlesQuadShaders.h"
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

const Color4B kDiscColors[2] = {{255, 160, 40, 255}, {60, 160, 255, 255}};
constexpr int kDiscSide = 48;

// Waits until the GL draws so far are done, by reading one pixel back.
void finishGl() {
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// The director drawing through `backend` (null: SDL's software renderer)
// and a scene of kSprites sprites.
struct DrawScene {
    std::vector<Sprite*> sprites;
    RenderBackend* backend = nullptr;

    DrawScene(int textureCount, std::unique_ptr<RenderBackend> drawing = nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Director* director = Director::getInstance();
        director->reinit();
        director->setFixedFrameStep(1.0f / 60);
        GLView* view = GLView::sharedOpenGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
        director->setOpenGLView(view);
        if (!drawing) drawing = createSoftwareOffscreenBackend(kWidth, kHeight);
        backend = drawing.get();
        director->setRenderBackend(std::move(drawing));

        Texture2D* textures[2] = {Texture2D::createWithImage(disc(kDiscSide, kDiscColors[0])),
                                  Texture2D::createWithImage(disc(kDiscSide, kDiscColors[1]))};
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

    // The quad of sprite `i` in output pixels (design and output sizes agree
    // here): corners bottom-left, bottom-right, top-left, top-right.
    void corners(size_t i, Vertex (&out)[4]) const {
        const Sprite* sprite = sprites[i];
        AffineTransform toWorld = sprite->nodeToWorldTransform();
        Size size = sprite->getContentSize();
        const Vec2 local[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int c = 0; c < 4; ++c)
            out[c] = Vertex{toWorld.apply(local[c]), uv[c], Color4B{255, 255, 255, sprite->getOpacity()}};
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
    for (size_t i = 0; i < scene.sprites.size(); ++i) {
        Quad quad{scene.sprites[i]->getTexture()->handleFor(*scene.backend), {}};
        scene.corners(i, quad.corners);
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

// The scene's quads drawn by hand-written GL ES 2, past the engine: its own
// program and textures, every quad's vertices streamed in one buffer each
// frame (as a sprite renderer must, sprites move), one draw call per run of
// quads with the same texture.
class RawGlQuads {
public:
    RawGlQuads(const DrawScene& scene, int textureCount) {
        _program = glCreateProgram();
        GLuint shaders[2] = {compile(GL_VERTEX_SHADER, engine::gles::kQuadVertexShader),
                             compile(GL_FRAGMENT_SHADER, engine::gles::kQuadFragmentShader)};
        for (GLuint shader : shaders) glAttachShader(_program, shader);
        glBindAttribLocation(_program, engine::gles::kPositionAttribute, "a_position");
        glBindAttribLocation(_program, engine::gles::kTexCoordAttribute, "a_texCoord");
        glBindAttribLocation(_program, engine::gles::kColorAttribute, "a_color");
        glLinkProgram(_program);
        for (GLuint shader : shaders) glDeleteShader(shader);
        GLint linked = GL_FALSE;
        glGetProgramiv(_program, GL_LINK_STATUS, &linked);
        _ready = linked == GL_TRUE;
        _toClip = glGetUniformLocation(_program, "u_toClip");

        glGenTextures(2, _textures);
        for (int t = 0; t < 2; ++t) {
            Image picture = disc(kDiscSide, kDiscColors[t]);
            glBindTexture(GL_TEXTURE_2D, _textures[t]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         picture.pixels.data());
        }

        std::vector<uint16_t> indices;
        for (size_t i = 0; i < scene.sprites.size(); ++i) {
            Vertex quad[4];
            scene.corners(i, quad);
            _vertices.insert(_vertices.end(), quad, quad + 4);
            auto base = static_cast<uint16_t>(4 * i);
            for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + corner));
            GLuint texture = _textures[i % static_cast<size_t>(textureCount)];
            if (_runs.empty() || _runs.back().texture != texture) _runs.push_back(Run{texture, 6 * i, 0});
            _runs.back().indexCount += 6;
        }
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    ~RawGlQuads() {
        glDeleteBuffers(2, _buffers);
        glDeleteTextures(2, _textures);
        glDeleteProgram(_program);
    }
    RawGlQuads(const RawGlQuads&) = delete;
    RawGlQuads& operator=(const RawGlQuads&) = delete;
    bool isReady() const { return _ready; }

    void drawFrame() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(_program);
        glUniform2f(_toClip, 2.0f / kWidth, 2.0f / kHeight);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(engine::gles::kPositionAttribute);
        glEnableVertexAttribArray(engine::gles::kTexCoordAttribute);
        glEnableVertexAttribArray(engine::gles::kColorAttribute);
        glVertexAttribPointer(engine::gles::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(engine::gles::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
        glVertexAttribPointer(engine::gles::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glEnable(GL_BLEND);
        // Alpha composed as the engine composes it: both draw the same picture.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const Run& run : _runs) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(run.firstIndex * sizeof(uint16_t)));
        }
    }

private:
    struct Run {
        GLuint texture;
        size_t firstIndex;
        size_t indexCount;
    };
    static GLuint compile(GLenum kind, const char* source) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    GLuint _program = 0;
    GLint _toClip = -1;
    GLuint _textures[2] = {0, 0};
    GLuint _buffers[2] = {0, 0};  // vertices, indices
    bool _ready = false;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

void BM_EngineGlesFrame(benchmark::State& state) {
    auto context = bench::makePbufferContext(kWidth, kHeight);
    std::unique_ptr<RenderBackend> gles = context ? createGlesBackend(kWidth, kHeight) : nullptr;
    if (!gles) {
        state.SkipWithError("no GL ES 2 context on a pbuffer");
        return;
    }
    DrawScene scene(static_cast<int>(state.range(0)), std::move(gles));
    for (auto _ : state) {
        Director::getInstance()->mainLoop();
        finishGl();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineGlesFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DirectGlesFrame(benchmark::State& state) {
    auto context = bench::makePbufferContext(kWidth, kHeight);
    std::unique_ptr<RenderBackend> gles = context ? createGlesBackend(kWidth, kHeight) : nullptr;
    if (!gles) {
        state.SkipWithError("no GL ES 2 context on a pbuffer");
        return;
    }
    auto textureCount = static_cast<int>(state.range(0));
    DrawScene scene(textureCount, std::move(gles));
    RawGlQuads raw(scene, textureCount);
    if (!raw.isReady()) {
        state.SkipWithError("the GL ES 2 program does not link");
        return;
    }
    for (auto _ : state) {
        raw.drawFrame();
        finishGl();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DirectGlesFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
