// Blend functions and equations as the SDL backends draw them.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/backends/RenderBackends.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Texture2D.h"
#include "render/RenderHelpers.h"

namespace {

using engine::BlendFunc;
using engine::Color4B;
namespace gl = engine::gl;

// One picture drawn once: `texel` fills the texture, `vertexColor` multiplies it, and the result
// is blended over `background` with `blend` and `equation`. `expected` is the colour read back at
// the middle of the frame.
struct BlendCase {
    const char* name;
    Color4B background;
    Color4B texel;
    Color4B vertexColor;
    BlendFunc blend;
    uint32_t equation;
    Color4B expected;
};

// A full-picture quad of one texel colour over a cleared background.
engine::Color4B drawOnce(engine::RenderBackend& backend, const BlendCase& c) {
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImage(render_test::solidImage(4, 4, c.texel)));
    backend.beginFrame(c.background);
    {
        // The inner scope destroys the queue before endFrame, so nothing it still does on
        // destruction can fall outside the frame.
        engine::RenderQueue queue(backend, engine::AffineTransform::identity());
        engine::Size out = backend.getOutputSize();
        // Corners run bottom left, bottom right, top left, top right, and `uv` must keep the same
        // order. Its v is 1 where y is 0, so the picture is not drawn upside down.
        const engine::Vec2 corners[4] = {{0, 0}, {out.width, 0}, {0, out.height}, {out.width, out.height}};
        const engine::Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        queue.drawQuad(texture.get(), corners, uv, c.vertexColor, c.blend, c.equation);
    }
    backend.endFrame();
    engine::Image frame;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a colour.
    EXPECT_TRUE(backend.readPixels(frame));
    // The texture is let go and the pool drained while the caller's backend still exists, so no
    // texture outlives the renderer it was drawn with.
    texture.reset();
    engine::AutoreleasePool::current().drain();
    return render_test::colorAt(frame, 8, 8);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, and they must be
// unique in a suite. "src colour, one" becomes "src_colour__one", so two names that differ in
// punctuation alone would collide.
std::string caseName(const ::testing::TestParamInfo<BlendCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// A mid grey leaves room on both sides: adding 50 gives 150 and subtracting 50 gives 50, so a
// wrong sign shows. White as vertex colour leaves the texel unchanged.
constexpr Color4B kGrey{100, 100, 100, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// Expected values follow factor times source plus factor times background, clamped to 0..255.
// Normal at alpha 128: 200 * 128/255 + 100 * 127/255 is about 150. Source colour with one: 128 *
// 128/255 + 100 is 164, and 255 + 100 clamps to 255. The premultiplied pair expects 150 as well,
// not 250, so the straight texel must be weighted by its alpha. Entries 0 and 9 are also picked by
// index further down, so new cases belong at the end.
const BlendCase kGlCases[] = {
    {"normal opaque", kGrey, {200, 50, 0, 255}, kWhite, BlendFunc::normal(), gl::FUNC_ADD, {200, 50, 0, 255}},
    {"normal half texel alpha", kGrey, {200, 0, 0, 128}, kWhite, BlendFunc::normal(), gl::FUNC_ADD, {150, 50, 50, 255}},
    {"opacity is vertex alpha", kGrey, {200, 0, 0, 255}, {255, 255, 255, 128}, BlendFunc::normal(), gl::FUNC_ADD,
     {150, 50, 50, 255}},
    {"tint is vertex colour", kGrey, {200, 200, 200, 255}, {255, 128, 0, 255}, BlendFunc::normal(), gl::FUNC_ADD,
     {200, 100, 0, 255}},
    {"premultiplied form on straight alpha", kGrey, {200, 0, 0, 128}, kWhite, {gl::ONE, gl::ONE_MINUS_SRC_ALPHA},
     gl::FUNC_ADD, {150, 50, 50, 255}},
    {"additive", kGrey, {100, 50, 0, 255}, kWhite, BlendFunc::additive(), gl::FUNC_ADD, {200, 150, 100, 255}},
    {"additive half alpha", kGrey, {100, 50, 0, 128}, kWhite, BlendFunc::additive(), gl::FUNC_ADD, {150, 125, 100, 255}},
    {"src colour, one", kGrey, {128, 0, 255, 255}, kWhite, {gl::SRC_COLOR, gl::ONE}, gl::FUNC_ADD, {164, 100, 255, 255}},
    {"multiply", kGrey, {128, 255, 0, 255}, kWhite, {gl::ZERO, gl::SRC_COLOR}, gl::FUNC_ADD, {50, 100, 0, 255}},
    {"subtract is src - dst", kGrey, {200, 50, 0, 255}, kWhite, {gl::ONE, gl::ONE}, gl::FUNC_SUBTRACT, {100, 0, 0, 255}},
    {"reverse subtract is dst - src", kGrey, {200, 50, 0, 255}, kWhite, {gl::ONE, gl::ONE}, gl::FUNC_REVERSE_SUBTRACT,
     {0, 50, 100, 255}},
    {"reverse subtract with alpha", kGrey, {80, 80, 80, 128}, kWhite, {gl::SRC_ALPHA, gl::ONE}, gl::FUNC_REVERSE_SUBTRACT,
     {60, 60, 60, 255}},
};

class GlBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(GlBlendTest, DrawsTheExpectedColour) {
    // At 16 by 16 the pixel that drawOnce reads, (8, 8), lies well inside the quad, away from its
    // edges.
    auto backend = engine::createOffscreenBackend(16, 16);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(render_test::rgbNear(drawOnce(*backend, GetParam()), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Offscreen, GlBlendTest, ::testing::ValuesIn(kGlCases), caseName);

// The software renderer has only SDL's fixed modes: subtract draws as add.
const BlendCase kSoftwareCases[] = {
    {"normal", kGrey, {200, 0, 0, 128}, kWhite, BlendFunc::normal(), gl::FUNC_ADD, {150, 50, 50, 255}},
    {"premultiplied form", kGrey, {200, 0, 0, 128}, kWhite, {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}, gl::FUNC_ADD,
     {150, 50, 50, 255}},
    {"additive", kGrey, {100, 50, 0, 255}, kWhite, BlendFunc::additive(), gl::FUNC_ADD, {200, 150, 100, 255}},
    {"multiply", kGrey, {128, 255, 0, 255}, kWhite, {gl::ZERO, gl::SRC_COLOR}, gl::FUNC_ADD, {50, 100, 0, 255}},
    {"subtract falls back to add", kGrey, {100, 50, 0, 255}, kWhite, {gl::ONE, gl::ONE}, gl::FUNC_SUBTRACT,
     {200, 150, 100, 255}},
};

class SoftwareBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(SoftwareBlendTest, DrawsTheNearestFixedMode) {
    auto backend = engine::createSoftwareOffscreenBackend(16, 16);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(render_test::rgbNear(drawOnce(*backend, GetParam()), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Software, SoftwareBlendTest, ::testing::ValuesIn(kSoftwareCases), caseName);

// The software-first backend draws each frame with the renderer that draws its blends exactly.
class SoftwareFirstBlendTest : public ::testing::TestWithParam<BlendCase> {};

// Runs the GL table and not the software one, so the subtract cases must come out as real
// subtraction here, without the fallback to add.
TEST_P(SoftwareFirstBlendTest, DrawsEveryBlendAsTheGlRendererDoes) {
    auto backend = engine::createSoftwareFirstOffscreenBackend(16, 16);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(render_test::rgbNear(drawOnce(*backend, GetParam()), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(SoftwareFirst, SoftwareFirstBlendTest, ::testing::ValuesIn(kGlCases), caseName);

TEST(SoftwareFirstBackend, SwitchesRenderersFromFrameToFrameWithTheSameTextures) {
    auto backend = engine::createSoftwareFirstOffscreenBackend(16, 16);
    ASSERT_TRUE(backend);
    const BlendCase& normal = kGlCases[0];
    const BlendCase& subtract = kGlCases[9];
    // Guards the index above: if the table is reordered the test stops here and does not compare
    // the wrong blend.
    ASSERT_EQ(subtract.equation, gl::FUNC_SUBTRACT);
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImage(render_test::solidImage(4, 4, normal.texel)));
    // Draws with the shared texture and ignores the case's own texel. That works because both
    // chosen cases have the texel (200, 50, 0, 255).
    auto draw = [&](const BlendCase& c) {
        backend->beginFrame(c.background);
        {
            engine::RenderQueue queue(*backend, engine::AffineTransform::identity());
            // The corners are written out for the 16 by 16 backend created above; another size
            // there needs other corners here.
            const engine::Vec2 corners[4] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
            const engine::Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
            queue.drawQuad(texture.get(), corners, uv, c.vertexColor, c.blend, c.equation);
        }
        backend->endFrame();
        engine::Image frame;
        EXPECT_TRUE(backend->readPixels(frame));
        return render_test::colorAt(frame, 8, 8);
    };
    // One texture in both renderers: (200, 50, 0) minus the grey is (100, 0, 0).
    EXPECT_TRUE(render_test::rgbNear(draw(normal), normal.expected));
    EXPECT_TRUE(render_test::rgbNear(draw(subtract), {100, 0, 0, 255}));
    // The third draw goes back to the first blend, so a switch that works in one direction only
    // would fail here.
    EXPECT_TRUE(render_test::rgbNear(draw(normal), normal.expected));
    texture.reset();
    engine::AutoreleasePool::current().drain();
}

}  // namespace
