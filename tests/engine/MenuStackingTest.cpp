// Overlapping menus: the one drawn on top claims the touch, whatever the
// order in which they entered the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "tests/engine/TouchFixture.h"

namespace battle_test {
namespace {

using engine::Menu;
using engine::Node;
using engine::Vec2;

// Every menu of a case has one 100x100 item centred on this point.
constexpr Vec2 kItemCentre{400, 400};

// The helper and the log are public because the builders in StackingCase are plain lambdas that
// reach them through a reference to the fixture.
class MenuStackingTest : public TouchTest {
public:
    // A menu at the origin named `name`, whose item logs that name when activated.
    Menu* namedMenu(const std::string& name) {
        Node* normal = Node::create();
        normal->setContentSize(engine::Size(100, 100));
        // The callback keeps the name by value, since it outlives this call, but holds the fixture
        // by pointer, so it must not fire after the test ends.
        auto* item = engine::MenuItemSprite::create(normal, nullptr, [this, name](engine::Ref*) {
            activated.push_back(name);
        });
        item->setPosition(kItemCentre);
        Menu* menu = Menu::create({item});
        // With the menu at the origin, the item's position is also its scene point as long as the
        // parents stay at the origin too: each item spans 350 to 450 on both axes.
        menu->setPosition(Vec2(0, 0));
        return menu;
    }

    std::vector<std::string> activated;
};

struct StackingCase {
    const char* name;
    // Builds the menus under the scene; the menu named "top" is the one drawn on top.
    std::function<void(MenuStackingTest&, Node& scene)> build;
};

class MenuStackingCaseTest : public MenuStackingTest, public ::testing::WithParamInterface<StackingCase> {};

TEST_P(MenuStackingCaseTest, TheMenuDrawnOnTopClaimsTheTouch) {
    // The scene is already running here, so menus enter it in the order in which the builder adds
    // them.
    GetParam().build(*this, *scene);
    tap(0, kItemCentre.x, kItemCentre.y);
    // Comparing the whole log also fails the case when a covered menu fires as well, or when one
    // tap activates twice.
    EXPECT_EQ(activated, std::vector<std::string>{"top"});
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, MenuStackingCaseTest,
    ::testing::Values(
        StackingCase{"HigherZEnteredFirst",
                     [](MenuStackingTest& t, Node& scene) {
                         // Entering first must not count against the higher z: going by the latest
                         // arrival would pick "below" here.
                         scene.addChild(t.namedMenu("top"), 501);
                         scene.addChild(t.namedMenu("below"), 500);
                     }},
        StackingCase{"EqualZTheLaterArrival",
                     [](MenuStackingTest& t, Node& scene) {
                         scene.addChild(t.namedMenu("below"), 500);
                         scene.addChild(t.namedMenu("top"), 500);
                     }},
        StackingCase{"HigherZEnteredLater",
                     [](MenuStackingTest& t, Node& scene) {
                         scene.addChild(t.namedMenu("below"), 500);
                         scene.addChild(t.namedMenu("top"), 501);
                     }},
        StackingCase{"ParentsZDecides",
                     [](MenuStackingTest& t, Node& scene) {
                         // Compared by their own z, 4 would beat -10. The siblings that decide are
                         // "below" at 4 and the plain node at 5.
                         scene.addChild(t.namedMenu("below"), 4);
                         Node* high = Node::create();
                         scene.addChild(high, 5);
                         high->addChild(t.namedMenu("top"), -10);
                     }},
        StackingCase{"AMenuInsideAnotherAboveItsItems",
                     [](MenuStackingTest& t, Node& scene) {
                         Menu* outer = t.namedMenu("below");
                         scene.addChild(outer);
                         outer->addChild(t.namedMenu("top"), 1);
                     }},
        StackingCase{"AMenuInsideAnotherDrawnBeforeIt",
                     [](MenuStackingTest& t, Node& scene) {
                         Menu* outer = t.namedMenu("top");
                         scene.addChild(outer);
                         // The negative z puts the inner menu behind its parent, so here the outer
                         // one must win although it is the ancestor.
                         outer->addChild(t.namedMenu("below"), -1);
                     }},
        StackingCase{"AHiddenMenuOnTopLetsTheTouchThrough",
                     [](MenuStackingTest& t, Node& scene) {
                         scene.addChild(t.namedMenu("top"), 1);
                         Menu* hidden = t.namedMenu("hidden");
                         scene.addChild(hidden, 2);
                         // Hidden only after entering the scene, so visibility has to count when
                         // the touch arrives, not when the menu is added.
                         hidden->setVisible(false);
                     }}),
    [](const ::testing::TestParamInfo<StackingCase>& info) { return std::string(info.param.name); });

TEST_F(MenuStackingTest, AMenuRaisedAboveAnotherTakesOverAndTheReleaseReachesTheOneThatClaimed) {
    Menu* first = namedMenu("first");
    Menu* second = namedMenu("second");
    scene->addChild(first, 2);
    scene->addChild(second, 1);
    tap(0, kItemCentre.x, kItemCentre.y);
    // No frame runs between this and the touch, so the new order (3 over 2) must hold at once.
    scene->reorderChild(second, 3);
    began(0, kItemCentre.x, kItemCentre.y);
    // Reordering while the finger is down does not move the touch to the other menu.
    scene->reorderChild(first, 4);
    ended(0, kItemCentre.x, kItemCentre.y);
    // The tap gives "first" at z 2 over 1. The second touch begins on "second" at 3 and still ends
    // there, though "first" has risen to 4.
    EXPECT_EQ(activated, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace battle_test
