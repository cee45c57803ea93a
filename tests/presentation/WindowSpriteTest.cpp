// The dialog window's layout, opening and closing, through real frames.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "presentation/WindowSprite.h"
#include "tests/presentation/PresentationTest.h"

namespace presentation_test {
namespace {

using engine::Size;

class WindowSpriteTest : public PresentationTest {
protected:
    // A window whose texts measure exactly `body` (and `title` when given).
    WindowSprite* makeWindow(std::optional<Size> title, Size body, int menus) {
        auto* window = WindowSprite::create();
        engine::Menu* first = menus >= 1 ? engine::Menu::create() : nullptr;
        engine::Menu* second = menus >= 2 ? engine::Menu::create() : nullptr;
        window->getWindowSprite(title ? std::optional<std::string>("タイトル") : std::nullopt, "本文", first, second,
                                nullptr, false);
        // The sizes measured from the text are overwritten, so the expected layout does not depend
        // on a font. This has to happen before openAction, which reads them to lay the window out.
        window->bodyLabel->setContentSize(body);
        if (title) window->titleLabel->setContentSize(*title);
        window->setPosition(320, 480);
        scene->addChild(window, 500);
        return window;
    }
    // Uses the frame sprite's own scale and leaves out the window's, so the result is right even
    // while the window itself is still scaled to 0.
    static Size frameSize(const WindowSprite* window) {
        Size picture = window->frameSprite->getContentSize();
        return {picture.width * window->frameSprite->getScaleX(), picture.height * window->frameSprite->getScaleY()};
    }
};

struct LayoutCase {
    const char* name;
    std::optional<Size> title;
    Size body;
    int menus;
    Size window;
    float bodyTop;
    float menuY;
    float menuSpread;  // x of the second menu; the first sits at minus this
};

TEST_F(WindowSpriteTest, LaysOutAroundTheBodyText) {
    // The height is 1.1 times the body, plus 100 when there are menus and plus the title's height:
    // 60 * 1.1 + 100 = 166, and 206 with a title of 40. Half of 166 is 83, so the body starts at
    // 83 - 10 = 73 and the menus sit at -83 + 40 = -43. A body 300 wide stays at the minimum width
    // of 600, while one of 800 gives 880.
    const LayoutCase cases[] = {
        {"one menu", std::nullopt, {300, 60}, 1, {600, 166}, 73, -43, 0},
        {"two menus", std::nullopt, {300, 60}, 2, {600, 166}, 73, -43, 120},
        {"wide body", std::nullopt, {800, 60}, 1, {880, 166}, 73, -43, 0},
        {"title", Size{200, 40}, {300, 60}, 1, {600, 206}, 43, -63, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSprite* window = makeWindow(c.title, c.body, c.menus);
        // No frame runs between this call and the checks, so the layout must be complete when
        // openAction returns.
        window->openAction(true);

        Size frame = frameSize(window);
        EXPECT_FLOAT_EQ(frame.width, c.window.width);
        EXPECT_FLOAT_EQ(frame.height, c.window.height);
        EXPECT_FLOAT_EQ(window->bodyLabel->getAnchorPoint().y, 1);
        EXPECT_NEAR(window->bodyLabel->getPositionY(), c.bodyTop, 1e-3);
        EXPECT_NEAR(window->firstMenu->getPositionY(), c.menuY, 1e-3);
        EXPECT_NEAR(window->firstMenu->getPositionX(), -c.menuSpread, 1e-3);
        if (window->secondMenu) {
            EXPECT_NEAR(window->secondMenu->getPositionY(), c.menuY, 1e-3);
            EXPECT_NEAR(window->secondMenu->getPositionX(), c.menuSpread, 1e-3);
        }
        if (c.title) {
            // The title starts 10 below the upper edge: 206 / 2 - 10 = 93. The line follows at 93
            // - 40 = 53, and the body another 10 lower, at the 43 of the table.
            float top = c.window.height * 0.5f - 10;
            EXPECT_NEAR(window->titleLabel->getPositionY(), top, 1e-3);
            EXPECT_NEAR(window->titleLine->getPositionY(), top - c.title->height, 1e-3);
            EXPECT_FLOAT_EQ(window->titleLine->getScaleX(), c.window.width - 50);
        }
        window->removeFromParent();
    }
}

// Here the label keeps its measured size. Without menus the extra 100 of height is missing, so the
// frame is just 1.1 times the text.
TEST_F(WindowSpriteTest, MeasuresRealTextAndNeverGoesBelowTheMinimumWidth) {
    WindowSprite* window = WindowSprite::create();
    window->getWindowSprite(std::nullopt, "はい", nullptr, nullptr, nullptr, false);
    scene->addChild(window, 500);
    window->openAction(false);
    Size body = window->bodyLabel->getContentSize();
    // A text measured as 0 high would let the height check below pass without proving anything.
    ASSERT_GT(body.height, 0);
    EXPECT_FLOAT_EQ(frameSize(window).width, 600);
    EXPECT_NEAR(frameSize(window).height, body.height * 1.1f, 1e-3);
}

TEST_F(WindowSpriteTest, ScalesUpOnOpeningAndCanOpenAgainAfterClosing) {
    WindowSprite* window = makeWindow(std::nullopt, {300, 60}, 2);
    EXPECT_EQ(window->getScaleX(), 0);
    EXPECT_FALSE(window->opened);

    window->openAction(true);
    // The opening takes 0.2 seconds, and the added frame covers the first step, which counts no
    // time.
    frames(framesFor(0.2f) + 1);
    EXPECT_FLOAT_EQ(window->getScaleX(), 1);
    EXPECT_FLOAT_EQ(window->getScaleY(), 1);
    EXPECT_TRUE(window->opened);
    EXPECT_TRUE(window->firstMenu->isEnabled());

    // Closing disables the menus and clears the opened flag within the call, before the window has
    // shrunk, so no button can be pressed during the animation.
    window->closeAction();
    EXPECT_FALSE(window->firstMenu->isEnabled());
    EXPECT_FALSE(window->secondMenu->isEnabled());
    EXPECT_FALSE(window->opened);
    frames(framesFor(0.2f) + 1);
    EXPECT_FLOAT_EQ(window->getScaleX(), 0);
    // A closed window is only scaled to 0 and stays in the scene, which is what lets the same
    // object open again.
    EXPECT_EQ(window->getParent(), scene.get());

    window->bodyLabel->setString("二度目の本文");
    window->openAction(false);
    // Halfway through the linear opening (the first step counts no time), no closing left to fight it.
    frames(framesFor(0.1f) + 1);
    EXPECT_NEAR(window->getScaleX(), 0.5f, 1e-3);
    // No extra frame this time: the action took its first step in the frames above, so another 0.1
    // seconds completes it.
    frames(framesFor(0.1f));
    EXPECT_FLOAT_EQ(window->getScaleX(), 1);
    EXPECT_TRUE(window->opened);
    EXPECT_TRUE(window->firstMenu->isEnabled());
    EXPECT_TRUE(window->secondMenu->isEnabled());
}

TEST_F(WindowSpriteTest, ButtonBlinkEnablesForHalfThePeriodThenDisables) {
    auto* item = engine::MenuItemImage::create("icom_memory2.png", "", nullptr);
    // Starting out disabled makes the first check prove that the action itself enabled the button.
    item->setEnabled(false);
    scene->addChild(item);
    item->runAction(WindowSprite::btnOnOffAction(item, 0.2f));
    frames(1);
    EXPECT_TRUE(item->isEnabled());
    // With a period of 0.2 seconds the button turns off after 0.1, so this runs just that half.
    frames(framesFor(0.1f));
    EXPECT_FALSE(item->isEnabled());
}

}  // namespace
}  // namespace presentation_test
