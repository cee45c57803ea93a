// A headless run draws only the frames it captures: such a frame shows the
// same picture as when every frame before it is drawn too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BattleCommand.h"
#include "engine/core/Image.h"

namespace {

using desktop_test::example;
using desktop_test::runBattle;

constexpr int kFrame = 60;

std::string tempFile(const std::string& name) { return ::testing::TempDir() + name; }

engine::Image readPicture(const std::string& file) {
    engine::Image picture;
    EXPECT_TRUE(picture.initWithFile(file)) << file;
    return picture;
}

int differingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += a.pixelAt(x, y) != b.pixelAt(x, y);
    return differing;
}

TEST(CapturedFrame, ShowsThePictureOfARunThatDrawsEveryFrame) {
    const std::string earlier = tempFile("captured-earlier.png");
    const std::string captured = tempFile("captured-only.png");
    const std::string everyFrame = tempFile("captured-every-frame.png");
    const std::string discarded = tempFile("captured-discarded.png");
    const std::vector<std::string> run = {"run", example("quest-three-stages.json"), "--headless", "--autoplay",
                                          "--frames", std::to_string(kFrame + 1)};

    std::vector<std::string> onlyTwo = run;
    for (const std::string& shot : {"30:" + earlier, std::to_string(kFrame) + ":" + captured}) {
        onlyTwo.push_back("--screenshot");
        onlyTwo.push_back(shot);
    }
    desktop_test::CommandResult sparse = runBattle(onlyTwo);
    ASSERT_EQ(sparse.status, 0) << sparse.err;

    // Capturing every frame draws every frame.
    std::vector<std::string> all = run;
    for (int frame = 0; frame < kFrame; ++frame) {
        all.push_back("--screenshot");
        all.push_back(std::to_string(frame) + ":" + discarded);
    }
    all.push_back("--screenshot");
    all.push_back(std::to_string(kFrame) + ":" + everyFrame);
    desktop_test::CommandResult dense = runBattle(all);
    ASSERT_EQ(dense.status, 0) << dense.err;
    EXPECT_EQ(sparse.out, dense.out);

    engine::Image picture = readPicture(captured);
    ASSERT_EQ(picture.width, 640);
    EXPECT_EQ(differingPixels(picture, readPicture(everyFrame)), 0);
    // The scene moves between the two captured frames, so the comparison has something to catch.
    EXPECT_GT(differingPixels(picture, readPicture(earlier)), 1000);
}

}  // namespace
