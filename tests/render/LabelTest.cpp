// Label sizes: measured with the font as soon as text, font or size change.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/backends/RenderBackends.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::Label;
using engine::Size;

// The tests measure labels through getContentSize, mostly without drawing, so a null backend is
// enough and only font and text decide the results. An empty font name stands for the fallback
// font, which is why SetUp insists on one. TearDown also resets the resource root, because one
// test points the shared FileUtils at a temporary directory.
class LabelTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here ends SetUp early and gtest skips the test body, while TearDown
        // still runs.
        ASSERT_FALSE(Label::getFallbackFont().empty()) << "no Japanese system font installed";
        engine::Director::getInstance()->setRenderBackend(engine::createNullBackend());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Director::getInstance()->setRenderBackend(nullptr);
        engine::FileUtils::shared().setResourceRoot(battle_test::assetRoot());
    }
    static Size sizeOf(const std::string& text, float fontSize) {
        return Label::create(text, "", fontSize)->getContentSize();
    }
};

TEST_F(LabelTest, ContentSizeFollowsTextAndFontSizeImmediately) {
    Label* label = Label::create("日本語", "", 30);
    Size three = label->getContentSize();
    // Full-width glyphs are one em wide.
    EXPECT_NEAR(three.width, 90, 4);
    // One line is expected to be between 1 and 1.5 times the font size high.
    EXPECT_GE(three.height, 30);
    EXPECT_LE(three.height, 45);

    label->setString("日本語日本語");
    EXPECT_NEAR(label->getContentSize().width, 2 * three.width, 2);
    EXPECT_EQ(label->getContentSize().height, three.height);

    label->setFontSize(60);
    // Twice the glyphs at twice the font size: about 3 * 30 = 90 wide at first, now about 6 * 60 =
    // 360.
    EXPECT_NEAR(label->getContentSize().width, 4 * three.width, 4);
    EXPECT_NEAR(label->getContentSize().height, 2 * three.height, 3);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST_F(LabelTest, MultiLineJapaneseIsAsWideAsItsLongestLine) {
    Size first = sizeOf("日本語", 24);
    Size longest = sizeOf("テキスト表示", 24);
    Size both = sizeOf("日本語\nテキスト表示", 24);
    EXPECT_EQ(both.width, longest.width);
    EXPECT_EQ(both.height, 2 * first.height);
    // Trailing line breaks count: this text has three lines, the last two empty, and each is as
    // high as a line with glyphs.
    EXPECT_EQ(sizeOf("日本語\n\n", 24).height, 3 * first.height);
    EXPECT_EQ(sizeOf("\n", 24).width, 0);
}

TEST_F(LabelTest, DrawingKeepsTheSizeAndMakesAPictureOfIt) {
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    Label* label = Label::create("スコア 12345\n残り時間", "", 20);
    Size measured = label->getContentSize();
    scene->addChild(label);
    frames(1);
    ASSERT_NE(label->getTexture(), nullptr);
    // The size was measured before any frame was drawn; the texture made by drawing must match it
    // exactly, or the text would be stretched.
    EXPECT_EQ(label->getTexture()->getContentSize(), measured);
    EXPECT_EQ(label->getContentSize(), measured);

    label->setString("1");
    Size shorter = label->getContentSize();
    EXPECT_LT(shorter.width, measured.width);
    frames(1);
    EXPECT_EQ(label->getTexture()->getContentSize(), shorter);
}

TEST_F(LabelTest, FontsResolveAgainstTheResourceRootAndFallBackWhenMissing) {
    auto root = std::filesystem::path(::testing::TempDir()) / "render-label-fonts";
    std::filesystem::create_directories(root);
    // The copied file is the fallback font itself, so the bundled and the missing font must both
    // measure the same as `expected`. Overwriting is needed because the temporary directory can
    // survive from an earlier run.
    std::filesystem::copy_file(Label::getFallbackFont(), root / "histrical_L.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    engine::FileUtils::shared().setResourceRoot(root.string());
    Size expected = sizeOf("残り", 28);

    ::testing::internal::CaptureStderr();
    Label* bundled = Label::create("残り", "histrical_L.ttf", 28);
    std::string bundledWarnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(bundled->getContentSize(), expected);
    EXPECT_EQ(bundledWarnings, "");

    std::string missingFont = render_test::freshName("render-test-missing-font", ".ttf");
    ::testing::internal::CaptureStderr();
    Label* missing = Label::create("残り", missingFont, 28);
    // The extra space makes both setString calls real changes, so the missing font gets further
    // chances to warn, yet a single line is expected.
    missing->setString("残り ");
    missing->setString("残り");
    std::string missingWarnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing->getContentSize(), expected);
    EXPECT_EQ(render_test::linesMentioning(missingWarnings, missingFont), 1) << missingWarnings;

    missing->setFontName("histrical_L.ttf");
    missing->setFontSize(14);
    EXPECT_EQ(missing->getContentSize(), sizeOf("残り", 14));
}

TEST_F(LabelTest, WithoutAnyUsableFontLabelsAreEmptyAndHarmless) {
    std::string fallback = Label::getFallbackFont();
    engine::setWarningsQuiet(true);
    // The fallback font is static state shared by all labels, so it has to be put back before the
    // test ends.
    Label::setFallbackFont("/nonexistent/font.ttf");
    Label* label = Label::create("テスト", "also-missing.ttf", 20);
    EXPECT_EQ(label->getContentSize(), Size());
    for (float size : {0.0f, -5.0f, std::nanf("")}) {
        label->setFontSize(size);
        EXPECT_EQ(label->getContentSize(), Size());
    }
    Label::setFallbackFont(fallback);
    // With a usable font back, a size of 0 must still give an empty label by itself. The next
    // change to 20 shows that the same label recovers, through the fallback, although its own font
    // is still missing.
    label->setFontSize(0);
    EXPECT_EQ(label->getContentSize(), Size());
    engine::setWarningsQuiet(false);
    label->setFontSize(20);
    EXPECT_GT(label->getContentSize().width, 0);
}

}  // namespace
