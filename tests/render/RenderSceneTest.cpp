// Whole frames of a scene drawn by the director into the offscreen backend,
// saved as PNG and checked pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/backends/RenderBackends.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using render_test::colorAt;
using render_test::rgbNear;
using render_test::solidImage;

// Scenes are laid out in 640x960 design points, drawn by the director into an offscreen surface of
// half that scale, and checked as pixels. renderToPng does the shared work: it sets up view and
// backend, puts a backdrop behind whatever the test's callback adds, draws one frame and returns
// the picture after a round trip through a PNG file. The tests then convert design points to
// pixels, flipping y because image rows start at the top. The backdrop is dark blue so that it can
// be told apart from the black bars.
constexpr Color4B kBackdrop{0, 0, 60, 255};
constexpr Color4B kBar{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kCyan{0, 255, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

engine::Sprite* solidSprite(int w, int h, Color4B color) {
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(solidImage(w, h, color)));
}

// Blue top left, yellow top right, green bottom left, magenta bottom right.
engine::Sprite* quadrantSprite(int side) {
    engine::Image image = solidImage(side, side, kGreen);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Image rows run downwards, so the smaller y values are the upper half: with a side of
            // 80, pixel (10, 10) is blue and (10, 70) is green.
            Color4B c = y < side / 2 ? (x < side / 2 ? kBlue : kYellow) : (x < side / 2 ? kGreen : kMagenta);
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(std::move(image)));
}

// TearDown takes the backend away and restores the frame size, since director and view are shared
// with later tests.
class RenderSceneTest : public battle_test::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        engine::Director::getInstance()->setRenderBackend(nullptr);
        engine::GLView::sharedOpenGLView()->setFrameSize(640, 960);
    }

    // Draws one director frame of the scene into a width x height surface
    // showing the 640x960 design area, writes it as PNG and reads it back.
    engine::Image renderToPng(const std::function<void(engine::Scene*)>& build, int width, int height,
                              const std::string& name) {
        auto* director = engine::Director::getInstance();
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        // The frame size must equal the size of the backend created below, because the view
        // derives its scale and bars from it.
        view->setFrameSize(float(width), float(height));
        view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
        director->setOpenGLView(view);
        auto backend = engine::createOffscreenBackend(width, height);
        // An ASSERT would not compile here, as it returns without a value from a function that
        // returns an image; hence the check and the early return.
        EXPECT_TRUE(backend);
        if (!backend) return {};
        // Kept because the move on the next line empties `backend`, while the pixels are still to
        // be read.
        engine::RenderBackend* offscreen = backend.get();
        director->setRenderBackend(std::move(backend));

        engine::Scene* scene = engine::Scene::create();
        auto* backdrop = solidSprite(640, 960, kBackdrop);
        // Sprites are placed by their centre, so this one covers the whole design area from (0, 0)
        // to (640, 960). Its z of -10 keeps it below the test's nodes, which use 0 or more.
        backdrop->setPosition(Vec2(320, 480));
        scene->addChild(backdrop, -10);
        build(scene);
        director->runWithScene(scene);
        // The scene has to be running before this call, which draws the one frame that is read
        // back.
        director->mainLoop();

        engine::Image frame;
        EXPECT_TRUE(offscreen->readPixels(frame));
        std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
        EXPECT_TRUE(frame.saveToPNG(path));
        // The picture returned is the one decoded from the file, so saving and loading are checked
        // along with the drawing.
        engine::Image png;
        EXPECT_TRUE(png.initWithFile(path));
        return png;
    }
};

// 400x480 surface: scale 0.5 and 40-pixel bars left and right.
struct Surface {
    // ShowAll takes the smaller of 400 / 640 = 0.625 and 480 / 960 = 0.5. The design area is then
    // 320 pixels wide, which leaves (400 - 320) / 2 = 40 on each side.
    static constexpr int kWidth = 400, kHeight = 480;
    static int x(float designX) { return int(40 + designX * 0.5f); }
    // Design y grows upwards and image y downwards: design 820 becomes 480 - 410 = 70.
    static int y(float designY) { return int(kHeight - designY * 0.5f); }
};

TEST_F(RenderSceneTest, TransformsBlendsTintsAndTextReachThePicture) {
    engine::Image frame = renderToPng(
        [](engine::Scene* scene) {
            auto place = [scene](engine::Node* node, Vec2 at, int z = 0) {
                node->setPosition(at);
                scene->addChild(node, z);
            };
            place(quadrantSprite(80), Vec2(120, 820));
            auto* flippedBoth = quadrantSprite(80);
            flippedBoth->setFlipX(true);
            flippedBoth->setFlipY(true);
            place(flippedBoth, Vec2(320, 820));
            auto* flippedX = quadrantSprite(80);
            flippedX->setFlipX(true);
            place(flippedX, Vec2(520, 820));

            auto* diamond = solidSprite(80, 80, kRed);
            // Half the diagonal of an 80-point square is about 56.6. The probe 46 to the right of
            // the centre is therefore inside, and the one at (+36, +36) outside, though an
            // unturned square would cover the second and not the first.
            diamond->setRotation(45);
            place(diamond, Vec2(120, 620));
            auto* turned = quadrantSprite(80);
            // Positive angles turn clockwise: the blue top left quadrant ends up at the top right,
            // as the probes expect.
            turned->setRotation(90);
            place(turned, Vec2(320, 620));
            auto* scaled = solidSprite(20, 20, kGreen);
            // 20 points times 3 reach 30 from the centre, so the probe at +26 hits and the one at
            // +40 misses.
            scaled->setScale(3);
            place(scaled, Vec2(520, 620));

            place(solidSprite(120, 120, {100, 100, 100, 255}), Vec2(120, 420));
            auto* additive = solidSprite(60, 60, {100, 50, 0, 255});
            // Channels add up over the grey: 100 + 100, 100 + 50 and 100 + 0 give (200, 150, 100).
            // The z of 1 makes sure the grey is drawn first. The sprite reaches 30 from the
            // centre, so the probe at +50 sees plain grey.
            additive->setBlendFunc(engine::BlendFunc::additive());
            place(additive, Vec2(120, 420), 1);
            auto* tinted = solidSprite(80, 80, kWhite);
            // The tint multiplies the texture, so a white picture shows the tint colour itself.
            tinted->setColor({255, 128, 0});
            place(tinted, Vec2(320, 420));
            auto* faded = solidSprite(80, 80, kWhite);
            // 128 / 255 is about 0.5, so white gives 128 per channel and the backdrop's blue adds
            // about 30: (128, 128, 158).
            faded->setOpacity(128);
            place(faded, Vec2(520, 420));

            // Non-uniform scale, then a quarter turn: a 40x40 child shows 20 wide, 80 tall.
            auto* squashed = engine::Node::create();
            squashed->setScaleX(2);
            squashed->setScaleY(0.5f);
            // The order matters: turning before scaling would leave the child 80 wide and 20 tall,
            // and the three squashed probes would all fail.
            squashed->setRotation(90);
            squashed->addChild(solidSprite(40, 40, kCyan));
            place(squashed, Vec2(320, 250));

            // Quiet only around the creation, which is where a missing picture warns; the empty
            // sprite still goes into the scene to show that it draws nothing.
            engine::setWarningsQuiet(true);
            place(engine::Sprite::create("render-scene-missing.png"), Vec2(520, 250));
            engine::setWarningsQuiet(false);

            place(engine::Label::create("日本語テスト", "", 40), Vec2(320, 100));
        },
        Surface::kWidth, Surface::kHeight, "render-scene.png");
    ASSERT_EQ(frame.width, Surface::kWidth);
    ASSERT_EQ(frame.height, Surface::kHeight);

    struct Probe { const char* what; float x, y; Color4B expected; };
    const Probe probes[] = {
        {"left bar", -40, 480, kBar},
        {"right bar", 680, 480, kBar},
        {"backdrop", 320, 720, kBackdrop},
        {"plain top left", 100, 840, kBlue},
        {"plain top right", 140, 840, kYellow},
        {"plain bottom left", 100, 800, kGreen},
        {"plain bottom right", 140, 800, kMagenta},
        {"flipped both top left", 300, 840, kMagenta},
        {"flipped both bottom right", 340, 800, kBlue},
        {"flipped x top left", 500, 840, kYellow},
        {"flipped x bottom left", 500, 800, kMagenta},
        {"diamond centre", 120, 620, kRed},
        {"diamond right tip", 166, 620, kRed},
        {"diamond cut corner", 156, 656, kBackdrop},
        {"quarter turn: top left goes top right", 340, 640, kBlue},
        {"quarter turn: top right goes bottom right", 340, 600, kYellow},
        {"scaled inside", 546, 646, kGreen},
        {"scaled outside", 560, 620, kBackdrop},
        {"additive over grey", 120, 420, {200, 150, 100, 255}},
        {"grey beside additive", 170, 420, {100, 100, 100, 255}},
        {"tinted", 320, 420, {255, 128, 0, 255}},
        {"half opacity over backdrop", 520, 420, {128, 128, 158, 255}},
        {"squashed top", 320, 284, kCyan},
        {"squashed bottom", 320, 216, kCyan},
        {"squashed side", 340, 250, kBackdrop},
        {"missing picture draws nothing", 520, 250, kBackdrop},
    };
    // The names in `what` tell which probe failed, as the loop carries on after a mismatch.
    for (const Probe& p : probes)
        EXPECT_TRUE(rgbNear(colorAt(frame, Surface::x(p.x), Surface::y(p.y)), p.expected, 4)) << p.what;

    // The label: bright glyph pixels within its box (about 240x40 design points), none beside it.
    int inside = 0, beside = 0;
    // Design y 130 to 70 are pixel rows 415 to 444, around the label's centre at 100. The box from
    // 195 to 445 leaves 5 points of room on either side of a label 240 wide.
    for (int y = Surface::y(130); y < Surface::y(70); ++y)
        for (int x = 0; x < frame.width; ++x) {
            // Red tells the white glyphs from both backdrop and bars, whose red is 0.
            bool bright = colorAt(frame, x, y).r > 200;
            bool inBox = x >= Surface::x(195) && x <= Surface::x(445);
            (inBox ? inside : beside) += bright;
        }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(beside, 0);
}

TEST_F(RenderSceneTest, LinesAlignLeftCentreOrRight) {
    using engine::TextAlignment;
    // `expectedThird` is the third of the box, counted from 0 at the left, that holds the middle
    // of the short line.
    struct Case { TextAlignment alignment; float expectedThird; };
    for (Case c : {Case{TextAlignment::Left, 0}, Case{TextAlignment::Center, 1}, Case{TextAlignment::Right, 2}}) {
        SCOPED_TRACE(c.expectedThird);
        engine::Label* label = nullptr;
        engine::Image frame = renderToPng(
            [&](engine::Scene* scene) {
                // One glyph above three equal ones: the short line fills a third of the width, so
                // alignment alone decides which third.
                label = engine::Label::create("一\n一一一", "", 40, c.alignment);
                label->setPosition(Vec2(320, 480));
                scene->addChild(label);
            },
            320, 480, "render-align.png");
        // The callback hands the label out through the captured pointer, so its box can be read
        // once the frame is drawn.
        engine::Rect box = label->boundingBox();
        // Output pixels are half design points; the first line is the top half of the box.
        int left = int(box.minX() / 2), right = int(box.maxX() / 2);
        // Starting values that no pixel can match: if nothing bright is found, maxX stays below
        // minX and the assertion after the loop fails.
        int minX = frame.width, maxX = -1;
        for (int y = int(480 - box.maxY() / 2); y < int(480 - box.midY() / 2); ++y)
            for (int x = left; x <= right; ++x)
                if (colorAt(frame, x, y).r > 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
        ASSERT_GE(maxX, minX);
        // With a box 60 pixels wide, each third is 20. The glyph's middle is then near 10, 30 or
        // 50 from the left edge, which gives 0.5, 1.5 or 2.5 and rounds down to 0, 1 or 2.
        float third = std::floor((0.5f * (minX + maxX) - left) / ((right - left) / 3.0f));
        EXPECT_EQ(third, c.expectedThird);
    }
}

TEST_F(RenderSceneTest, StatisticsShowInTheBottomLeftCorner) {
    engine::Director::getInstance()->setDisplayStats(true);
    // An empty scene leaves only the backdrop, so any bright pixel comes from the statistics.
    // 320x480 has the design area's proportions, hence no bars.
    engine::Image frame = renderToPng([](engine::Scene*) {}, 320, 480, "render-stats.png");
    int corner = 0, elsewhere = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // The corner is 60 pixels wide and 59 rows high, rows 421 to 479, or about 120 by 120
            // design points.
            bool bright = colorAt(frame, x, y).r > 128;
            (x < 60 && y > 420 ? corner : elsewhere) += bright;
        }
    EXPECT_GT(corner, 10);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
