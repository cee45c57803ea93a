// Menus of picture items: which touches they claim ahead of the layers, and
// how an item is selected and activated.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Image.h"
#include "engine/scene/Menu.h"
#include "tests/engine/TouchFixture.h"

namespace battle_test {
namespace {

using engine::Menu;
using engine::MenuItemSprite;
using engine::Node;
using engine::Vec2;
using Log = std::vector<std::string>;

// Taps and drags on a menu, then checks which items were activated and whether two recording
// layers below saw the touch. The fixture builds the layers, a container and a menu with one item.
// Tests change the container, menu or item and send touches, and item callbacks append their
// sender to a shared list. A touch the menu claims is kept from the layers, while one that hits no
// usable item passes on to them. Pictures are plain nodes with a size, since hit testing here
// needs no image.
Node* picture(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(engine::Size(width, height));
    return node;
}

// Below the menu: a multi-touch layer and a single-touch layer that claims
// nothing, both registered before the menu. The menu sits at the origin of
// `container` with one 100x100 item centred on (400, 400).
class MenuTest : public TouchTest {
protected:
    // The base set-up must come first, as it provides the scene. With the menu at the origin of an
    // unscaled container, item positions are also screen positions, so the item covers 350 to 450
    // on both axes.
    void SetUp() override {
        TouchTest::SetUp();
        below = RecordingLayer::create();
        scene->addChild(below);
        targetedBelow = TargetedRecordingLayer::create();
        scene->addChild(targetedBelow);
        container = Node::create();
        scene->addChild(container, 10);
        item = makeItem(Vec2(400, 400));
        menu = Menu::create({item});
        menu->setPosition(Vec2(0, 0));
        container->addChild(menu);
    }

    // The three pictures are the normal, selected and disabled images, in that order. The callback
    // captures the fixture, so items must not be activated once the test is over.
    MenuItemSprite* makeItem(Vec2 position) {
        MenuItemSprite* made = MenuItemSprite::create(picture(100, 100), picture(100, 100), picture(100, 100),
                                                      [this](engine::Ref* sender) { activated.push_back(sender); });
        made->setPosition(position);
        return made;
    }

    // Whether the layers below saw a tap at this point.
    bool layersSawTapAt(float x, float y) {
        // Clearing first makes the answer depend on this tap alone. True needs an entry in both
        // logs, so one layer missing the touch is enough for false.
        below->log.clear();
        targetedBelow->log.clear();
        tap(0, x, y);
        return !below->log.empty() && !targetedBelow->log.empty();
    }

    RecordingLayer* below = nullptr;
    TargetedRecordingLayer* targetedBelow = nullptr;
    Node* container = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* item = nullptr;
    // The senders in order of activation, so tests can check who was activated, how often and in
    // what order.
    std::vector<engine::Ref*> activated;
};

TEST_F(MenuTest, AnItemUnderAScaledParentIsHitWhereItIsOnScreenAndSwallowsTheTouch) {
    container->setScale(0.5f);  // the item now spans 175..225 on both axes
    EXPECT_FALSE(layersSawTapAt(200, 200));
    EXPECT_EQ(activated, std::vector<engine::Ref*>{item});
    // This is where the item would be without the scale. The tap there and the one at 230, just
    // past the edge at 225, must both fall through, which leaves the count at one.
    EXPECT_TRUE(layersSawTapAt(400, 400));
    EXPECT_TRUE(layersSawTapAt(230, 200));
    EXPECT_EQ(activated.size(), 1u);
}

// One way to make the item unhittable. A plain function pointer is enough, because the lambdas in
// the table capture nothing.
struct HiddenCase {
    const char* name;
    void (*hide)(Node* container, Menu* menu, MenuItemSprite* item);
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

class MenuNotHitTest : public MenuTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(MenuNotHitTest, TheTouchGoesToTheLayersBelow) {
    // The change is made before the finger goes down, so it is the claim at the start of the touch
    // that is tested. Each case gets a fresh fixture.
    GetParam().hide(container, menu, item);
    EXPECT_TRUE(layersSawTapAt(400, 400));
    // A collapsed transform must not map every point onto the item's origin.
    EXPECT_TRUE(layersSawTapAt(0, 0));
    EXPECT_TRUE(activated.empty());
}

// A zero scale has no inverse to map a touch back into the item, and NaN makes ordinary
// comparisons false, so both need to end as a miss. The last argument turns the case name into the
// test name, which may hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuNotHitTest,
    ::testing::Values(HiddenCase{"ZeroScaledAncestor", [](Node* c, Menu*, MenuItemSprite*) { c->setScale(0); }},
                      HiddenCase{"ZeroXScaledAncestor", [](Node* c, Menu*, MenuItemSprite*) { c->setScaleX(0); }},
                      HiddenCase{"NaNScaledAncestor",
                                 [](Node* c, Menu*, MenuItemSprite*) { c->setScale(std::nanf("")); }},
                      HiddenCase{"ZeroScaledItem", [](Node*, Menu*, MenuItemSprite* i) { i->setScale(0); }},
                      HiddenCase{"InvisibleAncestor", [](Node* c, Menu*, MenuItemSprite*) { c->setVisible(false); }},
                      HiddenCase{"InvisibleMenu", [](Node*, Menu* m, MenuItemSprite*) { m->setVisible(false); }},
                      HiddenCase{"InvisibleItem", [](Node*, Menu*, MenuItemSprite* i) { i->setVisible(false); }},
                      HiddenCase{"DisabledItem", [](Node*, Menu*, MenuItemSprite* i) { i->setEnabled(false); }},
                      HiddenCase{"DisabledMenu", [](Node*, Menu* m, MenuItemSprite*) { m->setEnabled(false); }}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AnItemIsSelectedWhilePressedAndActivatedOnlyWhenReleasedOnIt) {
    // The names are joined, so two images visible at the same time would give a text such as
    // "normalselected" and fail the comparison.
    auto shown = [this] {
        std::string text;
        if (item->getNormalImage()->isVisible()) text += "normal";
        if (item->getSelectedImage()->isVisible()) text += "selected";
        if (item->getDisabledImage()->isVisible()) text += "disabled";
        return text;
    };
    EXPECT_EQ(shown(), "normal");
    began(0, 400, 400);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(shown(), "selected");
    // Leaving the item deselects it but does not give up the touch: the menu goes on following it,
    // and the release out here activates nothing.
    moved(0, 600, 600);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(shown(), "normal");
    ended(0, 600, 600);
    EXPECT_TRUE(activated.empty());

    began(1, 400, 400);
    moved(1, 600, 600);
    // Back inside the item, which reaches from 350 to 450. It is selected again without a new
    // press, so the release counts.
    moved(1, 440, 360);
    EXPECT_EQ(shown(), "selected");
    ended(1, 440, 360);
    EXPECT_EQ(activated, std::vector<engine::Ref*>{item});
    EXPECT_EQ(shown(), "normal");
    // The claimed touches never reached the layers, not even off the item.
    EXPECT_EQ(below->log, Log{});

    began(2, 400, 400);
    // The finger is still on the item, so position alone would allow activation. A cancelled touch
    // must not activate, and the count stays at one.
    cancelled(2, 400, 400);
    EXPECT_EQ(activated.size(), 1u);

    item->setEnabled(false);
    EXPECT_EQ(shown(), "disabled");
}

TEST_F(MenuTest, TheTopmostOfOverlappingItemsIsHit) {
    // The items cover 400 to 500, 350 to 450 and 300 to 400 in x. The tap at 430 lies on the upper
    // and the middle one, the tap at 370 on the middle and the lower one. Each tap activates one
    // item, the one with the higher z-order.
    MenuItemSprite* upper = makeItem(Vec2(450, 400));
    menu->addChild(upper, 1);
    MenuItemSprite* lower = makeItem(Vec2(350, 400));
    menu->addChild(lower, -1);
    tap(0, 430, 400);
    tap(0, 370, 400);
    EXPECT_EQ(activated, (std::vector<engine::Ref*>{upper, item}));
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // The removal happens while the menu is still handling the release, with the item and its
    // callback in use. Afterwards the test must not touch container, menu or item.
    item->setCallback([this](engine::Ref*) { container->removeFromParent(); });
    frames(1);  // only the scene holds the container now
    // The tap that triggers the removal was claimed when it began, so it still does not reach the
    // layers. The same tap repeated below finds no menu and does.
    EXPECT_FALSE(layersSawTapAt(400, 400));
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // the two layers below
    EXPECT_TRUE(layersSawTapAt(400, 400));
}

TEST_F(MenuTest, ANewMenuIsCentredOnTheScreenAndItemsSitWhereTheCallerPutsThem) {
    Menu* centred = Menu::create({makeItem(Vec2(0, 0))});
    EXPECT_EQ(centred->getPosition(), Vec2(320, 480));
    scene->addChild(centred);
    // The item at (0, 0) of the centred menu appears at (320, 480) and covers 430 to 530 in y, so
    // 600 misses it. The fixture's own item starts at 350 in x and is out of the way of both taps.
    EXPECT_FALSE(layersSawTapAt(320, 480));
    EXPECT_TRUE(layersSawTapAt(320, 600));
}

TEST_F(MenuTest, AnImageItemLoadsItsPictureFileAndTakesItsSize) {
    engine::Image image;
    image.width = 40;
    image.height = 30;
    // Four bytes per pixel, all at full value.
    image.pixels.assign(40 * 30 * 4, 255);
    std::string path = ::testing::TempDir() + "menu-test-button.png";
    // An assertion, because the item below has nothing to load if the file was not written.
    ASSERT_TRUE(image.saveToPNG(path));

    auto* fromFile = engine::MenuItemImage::create(path, "", [this](engine::Ref* s) { activated.push_back(s); });
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(40, 30));
    // With no selected picture the item must still cope with being pressed, which the tap below
    // puts to the test.
    EXPECT_EQ(fromFile->getSelectedImage(), nullptr);
    fromFile->setPosition(Vec2(100, 800));
    menu->addChild(fromFile);
    // The 40 by 30 picture centred on (100, 800) covers 80 to 120 in x and 785 to 815 in y. This
    // point is just inside the corner, and 122 is just outside the right edge, so the hit area
    // comes from the picture's size.
    EXPECT_FALSE(layersSawTapAt(119, 814));
    EXPECT_TRUE(layersSawTapAt(122, 800));
    EXPECT_EQ(activated, std::vector<engine::Ref*>{fromFile});
}

}  // namespace
}  // namespace battle_test
