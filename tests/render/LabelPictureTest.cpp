// Label pictures: texts that come back reuse their picture, labels that show
// the same text share one, and malformed text is measured without fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "render/RecordingSceneTest.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::Label;
using engine::Size;

class LabelPictureTest : public render_test::RecordingSceneTest {
protected:
    // Adds the label to the scene, so its picture is needed by the next frame; sizeOf measures a
    // label that is never shown.
    Label* show(const std::string& text, float size = 24,
                engine::TextAlignment alignment = engine::TextAlignment::Center) {
        Label* label = Label::create(text, "", size, alignment);
        scene->addChild(label);
        return label;
    }
    static Size sizeOf(const std::string& text) { return Label::create(text, "", 24)->getContentSize(); }

};

TEST_F(LabelPictureTest, TimerTextsThatComeBackReuseTheirPicture) {
    Label* timer = show("09.6");
    frames(1);
    engine::Texture2D* first = timer->getTexture();
    ASSERT_NE(first, nullptr);
    // Upload counts are compared with this baseline, taken once the first text has been drawn.
    int uploads = backend->uploads;

    timer->setString("09.5");
    // The size is checked before a frame runs: setString must update the layout at once and not
    // wait for drawing.
    EXPECT_EQ(timer->getContentSize(), sizeOf("09.5"));
    frames(1);
    engine::Texture2D* second = timer->getTexture();
    EXPECT_NE(second, first);
    EXPECT_EQ(backend->uploads, uploads + 1);

    for (int round = 0; round < 3; ++round) {
        timer->setString("09.6");
        frames(1);
        EXPECT_EQ(timer->getTexture(), first);
        timer->setString("09.5");
        frames(1);
        EXPECT_EQ(timer->getTexture(), second);
    }
    Label* twin = show("09.5");
    frames(1);
    EXPECT_EQ(twin->getTexture(), second);
    // Still one upload above the baseline, although the text changed six more times and a second
    // label shows it.
    EXPECT_EQ(backend->uploads, uploads + 1);

    // Another size or alignment is another picture.
    Label* larger = show("09.5", 30);
    // Two lines of unequal length, because alignment makes no visible difference to a single line.
    Label* leftAligned = show("09.5\n1", 24, engine::TextAlignment::Left);
    Label* centred = show("09.5\n1");
    frames(1);
    EXPECT_NE(larger->getTexture(), second);
    EXPECT_NE(leftAligned->getTexture(), centred->getTexture());
    // One upload for "09.5" and one for each of the three new labels: 1 + 3 = 4.
    EXPECT_EQ(backend->uploads, uploads + 4);
}

TEST_F(LabelPictureTest, MalformedTextIsMeasuredAndDrawnWithoutFault) {
    const std::string ab = "ab";
    // Malformed sequences measure as the replacement character does.
    Size replacement = sizeOf("\xEF\xBF\xBD");
    // With a replacement of zero width, the width check below would hold for any result.
    ASSERT_GT(replacement.width, 0);
    for (const std::string text : {"\xFF", "\xC0\xAF", "\xE3\x81", "\xF4\x90\x80\x80", "\xED\xA0\x80"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(sizeOf(text).height, replacement.height);
        // Width is only bounded from below, since a malformed sequence may measure wider than a
        // single replacement character.
        EXPECT_GE(sizeOf(text).width, replacement.width);
        show(text);
    }
    // A line ends at a NUL, as the font library reads it.
    Label* withNul = show(std::string("ab\0cd\nab", 8));
    EXPECT_EQ(withNul->getContentSize().width, sizeOf(ab).width);
    EXPECT_EQ(withNul->getContentSize().height, 2 * sizeOf(ab).height);
    frames(1);
    EXPECT_NE(withNul->getTexture(), nullptr);
}

}  // namespace
