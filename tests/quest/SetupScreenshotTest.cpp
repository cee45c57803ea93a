// The set-up scene rendered offscreen: the start cover hides the first frame,
// and once it has faded the heads-up display stands where the layout puts it.
#include <cstdlib>
#include <string>

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"

namespace quest_test {
namespace {

struct Rgb {
    int r, g, b;
};

// The pixel at design point (x, y) of a 640 x 960 frame (origin bottom left).
Rgb pixelAt(const engine::Image& frame, int x, int y) {
    uint32_t p = frame.pixelAt(x, frame.height - 1 - y);
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
}

class SetupScreenshotTest : public QuestTest {
protected:
    // Renders the next frame and writes it as a PNG next to the test's other files.
    engine::Image renderFrame(const std::string& name) {
        frames(1);
        engine::Image frame;
        EXPECT_TRUE(engine::Director::getInstance()->getRenderBackend()->readPixels(frame));
        std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(frame.saveToPNG(path));
        RecordProperty(name, path);
        return frame;
    }
};

TEST_F(SetupScreenshotTest, TheHudStandsWhereTheLayoutPutsIt) {
    addFriend(101, 1, 1000, 100, 30, 1);
    addFriend(102, 2, 800, 100, 30, 3);
    addFriend(103, 3, 600, 100, 30, 0);
    addFriend(104, 4, 600, 100, 30, 4);
    addFriend(105, 5, 600, 100, 30, 0);
    startBattle();
    auto backend = engine::createOffscreenBackend(640, 960);
    if (!backend) GTEST_SKIP() << "no offscreen drawing on this host";
    engine::Director::getInstance()->setRenderBackend(std::move(backend));

    engine::Image first = renderFrame("setup-first-frame.png");
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 960);
    for (auto [x, y] : {std::pair{320, 480}, {20, 20}, {620, 940}, {320, 200}}) {
        Rgb p = pixelAt(first, x, y);
        EXPECT_LT(p.r + p.g + p.b, 10) << "the start cover hides (" << x << ", " << y << ")";
    }

    frames(40);
    engine::Image hud = renderFrame("setup-hud.png");
    Rgb separator = pixelAt(hud, 200, 111);
    EXPECT_LT(separator.r + separator.g + separator.b, 10) << "the separator line at y 110";
    Rgb bar = pixelAt(hud, 60, 222);
    EXPECT_GT(bar.g, bar.r + 40) << "the green hit-point bar just below the line y 235";
    EXPECT_GT(bar.g, bar.b + 40);
    Rgb avatar = pixelAt(hud, 10, 10);
    EXPECT_GT(avatar.b, avatar.r + 40) << "the teal avatar icon at the bottom left";
    EXPECT_GT(avatar.g, avatar.r + 40);
}

}  // namespace
}  // namespace quest_test
