// Effects drawn into the offscreen picture of a standing quest battle and
// saved as PNG: while they run they light the screen where they were started,
// and once they have ended the screen is as it was before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "presentation/BackGround.h"
#include "quest/QuestBattle.h"
#include "tests/presentation/EffectFixture.h"

namespace presentation_test {
namespace {

using engine::Vec2;

constexpr int kWidth = 640, kHeight = 960;

class EffectPictureTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        auto backend = engine::createOffscreenBackend(kWidth, kHeight);
        ASSERT_TRUE(backend);
        offscreen = backend.get();
        engine::Director::getInstance()->setRenderBackend(std::move(backend));
        // The background stands still, so that only the effects change the screen.
        battle->background->pause(true);
        frames(framesFor(1));
    }
    void TearDown() override {
        EffectTest::TearDown();
        engine::Director::getInstance()->setRenderBackend(nullptr);
    }

    // Draws one frame into the PNG file `name` and reads it back.
    engine::Image render(const std::string& name) {
        frames(1);
        engine::Image frame;
        EXPECT_TRUE(offscreen->readPixels(frame));
        const std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
        EXPECT_TRUE(frame.saveToPNG(path)) << path;
        engine::Image png;
        EXPECT_TRUE(png.initWithFile(path));
        return png;
    }

    engine::RenderBackend* offscreen = nullptr;
};

// The summed colour difference of two pictures over a square of design
// points around `centre` (one pixel is one point; y grows upwards).
long difference(const engine::Image& a, const engine::Image& b, Vec2 centre, int half) {
    long total = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const uint32_t p = a.pixelAt(x, kHeight - 1 - y), q = b.pixelAt(x, kHeight - 1 - y);
            for (int shift : {24, 16, 8}) total += std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF));
        }
    return total;
}

TEST_F(EffectPictureTest, EffectsLightTheirPlacesWhileTheyRunAndLeaveTheScreenAsItWas) {
    // Above the area swirls at the bottom corners, which turn on their own.
    const Vec2 explosion{160, 700}, target{480, 700}, damage{320, 820}, weakHit{160, 470}, burst{480, 470};
    const engine::Image before = render("effects-before.png");

    battle->setExplosionEvolution(battle, explosion);
    battle->setSpeedHitEffect({480, 150}, target, 2, 5);
    battle->setDamageLabelEffect(battle, damage, 4321, 3, 0, 1);
    battle->setWeakElementEffect(weakHit, 2);
    battle->setDamageExplosion(burst, 4);
    frames(4);
    const engine::Image during = render("effects-during.png");
    for (Vec2 place : {explosion, target, weakHit, burst})
        EXPECT_GT(difference(before, during, place, 20), 20 * 255) << place.x << "," << place.y;
    EXPECT_GT(difference(before, during, damage + Vec2(0, 20), 40), 20 * 255) << "the damage number";

    frames(framesFor(1.5f));
    const engine::Image after = render("effects-after.png");
    for (Vec2 place : {explosion, target, damage, weakHit, burst})
        EXPECT_EQ(difference(before, after, place, 60), 0) << place.x << "," << place.y;
}

}  // namespace
}  // namespace presentation_test
