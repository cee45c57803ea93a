// Every blend function and equation the engine names, drawn by the GL ES 2
// backend into a host's context: each leaves the colour and alpha that GL's
// blending arithmetic gives for that function and equation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "engine/backends/RenderBackends.h"
#include "engine/base/Ref.h"
#include "engine/core/Image.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Texture2D.h"
#include "gles/HostGlContext.h"
#include "render/RenderHelpers.h"

namespace gles_test {
namespace {

using engine::BlendFunc;
using engine::Color4B;
namespace gl = engine::gl;

constexpr int kSide = 16;
// A translucent, tinted texel over a translucent background: every factor and
// the alpha channel change the result.
constexpr Color4B kBackground{90, 110, 130, 120};
constexpr Color4B kTexel{200, 120, 40, 160};
constexpr Color4B kVertexColor{255, 200, 100, 200};
// Rounding of 8-bit blending may differ by a level between drivers.
constexpr int kTolerance = 2;

struct Rgba {
    float c[4];
};

Rgba unit(Color4B color) { return {{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f}}; }

// The factor of colour channel `i`. Blend functions are written for
// premultiplied pictures and textures hold straight alpha, so a source
// factor of ONE weighs the source by its alpha.
float factor(uint32_t name, bool isSource, const Rgba& src, const Rgba& dst, int i) {
    switch (name) {
        case gl::ZERO: return 0;
        case gl::ONE: return isSource ? src.c[3] : 1;
        case gl::SRC_COLOR: return src.c[i];
        case gl::ONE_MINUS_SRC_COLOR: return 1 - src.c[i];
        case gl::SRC_ALPHA: return src.c[3];
        case gl::ONE_MINUS_SRC_ALPHA: return 1 - src.c[3];
        case gl::DST_ALPHA: return dst.c[3];
        case gl::ONE_MINUS_DST_ALPHA: return 1 - dst.c[3];
        case gl::DST_COLOR: return dst.c[i];
        default: return 1 - dst.c[i];  // ONE_MINUS_DST_COLOR
    }
}

// The texel tinted by the vertex colour, blended over the background; the
// alpha channel composes as normal alpha whatever the function.
Color4B blended(BlendFunc blend, uint32_t equation) {
    Rgba texel = unit(kTexel), tint = unit(kVertexColor), dst = unit(kBackground), src{};
    for (int i = 0; i < 4; ++i) src.c[i] = texel.c[i] * tint.c[i];
    auto level = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    uint8_t rgb[3];
    for (int i = 0; i < 3; ++i) {
        float s = src.c[i] * factor(blend.src, true, src, dst, i), d = dst.c[i] * factor(blend.dst, false, src, dst, i);
        rgb[i] = level(equation == gl::FUNC_SUBTRACT ? s - d : equation == gl::FUNC_REVERSE_SUBTRACT ? d - s : s + d);
    }
    return Color4B{rgb[0], rgb[1], rgb[2], level(src.c[3] + dst.c[3] * (1 - src.c[3]))};
}

struct BlendCase {
    const char* name;
    BlendFunc blend;
};

const BlendCase kBlends[] = {
    {"normal", BlendFunc::normal()},
    {"premultiplied normal", {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}},
    {"additive", BlendFunc::additive()},
    {"one one", {gl::ONE, gl::ONE}},
    {"src colour one", {gl::SRC_COLOR, gl::ONE}},
    {"multiply", {gl::ZERO, gl::SRC_COLOR}},
    {"dst colour zero", {gl::DST_COLOR, gl::ZERO}},
    {"dst colour one minus src alpha", {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}},
};

const uint32_t kEquations[] = {gl::FUNC_ADD, gl::FUNC_SUBTRACT, gl::FUNC_REVERSE_SUBTRACT};

std::string equationName(uint32_t equation) {
    switch (equation) {
        case gl::FUNC_SUBTRACT: return "subtract";
        case gl::FUNC_REVERSE_SUBTRACT: return "reverse_subtract";
        default: return "add";
    }
}

// A full-picture quad over the cleared background; the colour at its centre.
Color4B drawOnce(engine::RenderBackend& backend, BlendFunc blend, uint32_t equation) {
    engine::RefPtr<engine::Texture2D> texture(
        engine::Texture2D::createWithImage(render_test::solidImage(4, 4, kTexel)));
    backend.beginFrame(kBackground);
    {
        engine::RenderQueue queue(backend, engine::AffineTransform::identity());
        const engine::Vec2 corners[4] = {{0, 0}, {kSide, 0}, {0, kSide}, {kSide, kSide}};
        const engine::Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        queue.drawQuad(texture.get(), corners, uv, kVertexColor, blend, equation);
    }
    backend.endFrame();
    engine::Image frame;
    EXPECT_TRUE(backend.readPixels(frame));
    texture.reset();
    engine::AutoreleasePool::current().drain();
    return frame.empty() ? Color4B{} : render_test::colorAt(frame, kSide / 2, kSide / 2);
}

class GlesBlendTest : public ::testing::TestWithParam<std::tuple<BlendCase, uint32_t>> {};

TEST_P(GlesBlendTest, DrawsTheBlendedColourAndAlpha) {
    auto [blendCase, equation] = GetParam();
    Color4B expected = blended(blendCase.blend, equation);
    HostGlContext context(kSide, kSide);
    ASSERT_EQ(context.error(), "");
    auto gles = engine::createGlesBackend(kSide, kSide);
    ASSERT_TRUE(gles);
    Color4B drawn = drawOnce(*gles, blendCase.blend, equation);
    EXPECT_TRUE(render_test::rgbNear(drawn, expected, kTolerance));
    EXPECT_NEAR(drawn.a, expected.a, kTolerance) << "alpha";
}

INSTANTIATE_TEST_SUITE_P(EveryBlend, GlesBlendTest,
                         ::testing::Combine(::testing::ValuesIn(kBlends), ::testing::ValuesIn(kEquations)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name + "_" + equationName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace gles_test
