// The heads-up display after set-up: every node where the layout puts it.
#include <functional>
#include <string>

#include "combat/MyStates.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "presentation/ChargPoint.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"
#include "tapcombat/ShieldSprites.h"

namespace quest_test {
namespace {

// Pins down where the battle's display nodes stand once set-up is done. A table drives one test
// over the nodes that hang directly on the battle, comparing place, anchor, depth and visibility.
// Nodes that hang on other nodes, or whose place follows from the measured size of a label, have
// tests of their own that compute the expected place from that size. The remaining tests cover the
// debug menu, which exists only when debugging was enabled before the start, and the outlined
// labels, which carry a second label along.
struct NodeLayout {
    const char* name;
    // A function and not a pointer, because the table is built before any battle exists; the node
    // is looked up once the test has started one.
    std::function<engine::Node*(QuestBattle&)> node;
    engine::Vec2 position;
    // A fraction of the node's own size: {0, 0} is its lower left corner and {1, 1} its upper
    // right.
    engine::Vec2 anchor;
    int z;
    bool visible;
};

constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Places are in the battle's coordinates, 640 wide and 960 high with y growing upwards, and 235 is
// the top of the status area. Heights written as products are fractions of the screen height, such
// as 960 * 0.6f = 576. A higher z is drawn later, so the pause button at 501 stays above the
// dimmer at 500, and the start cover at 1399 lies above every other row. Hidden nodes are listed
// too, since their place must be right before they are first shown.
const NodeLayout kLayout[] = {
    {"pause button menu", [](QuestBattle& b) { return b.hud.pauseButtonMenu; }, {0, 0}, {0, 0}, 501, true},
    {"pause dimmer", [](QuestBattle& b) { return b.hud.pauseDimmer; }, {320, 480}, kCentre, 500, false},
    {"avatar icon", [](QuestBattle& b) { return b.hud.avatarIcon; }, {3, 3}, {0, 0}, 400, true},
    {"avatar count", [](QuestBattle& b) { return b.hud.avatarCount; }, {153, 3}, {1, 0}, 400, true},
    {"status gauge", [](QuestBattle& b) { return b.playerStatus; }, {0, 235}, {0, 0}, 300, true},
    {"status background", [](QuestBattle& b) { return b.playerStatus->getBackground(); }, {0, 235}, {0, 0.95f},
     300, true},
    {"status bar", [](QuestBattle& b) { return b.playerStatus->getBar(); }, {0, 235}, {0, 1}, 301, true},
    {"HP label", [](QuestBattle& b) { return b.playerStatus->getHpLabel(); }, {640, 238}, {1, 1}, 315, true},
    {"shields", [](QuestBattle& b) { return b.shields; }, {0, 235}, {0, 0}, 151, false},
    {"danger beam", [](QuestBattle& b) { return b.hud.dangerBeam; }, {320, 960 * 0.68f}, kCentre, 400, false},
    {"separator line", [](QuestBattle& b) { return b.hud.separatorLine; }, {0, 110}, {0, 0}, 313, true},
    {"tap-to-end label", [](QuestBattle& b) { return b.hud.tapToEnd; }, {320, 960 * 0.4f}, kCentre, 500, false},
    {"charge label", [](QuestBattle& b) { return b.hud.chargeLabel; }, {320, 960 * 0.6f}, {0, 0.5f}, 400, false},
    {"charge lamps", [](QuestBattle& b) { return b.chargeLamps; }, {320, 960 * 0.56f}, {0, 0}, 400, false},
    {"left area frame", [](QuestBattle& b) { return b.hud.leftAreaFrame; }, {0, 0}, {0, 1}, 150, true},
    {"right area frame", [](QuestBattle& b) { return b.hud.rightAreaFrame; }, {640, 0}, {1, 1}, 150, true},
    {"bottom band", [](QuestBattle& b) { return b.hud.bottomBand; }, {0, 0}, {0, 0}, 151, true},
    {"boss cover", [](QuestBattle& b) { return b.hud.bossCover; }, {320, 960}, {0.5f, 1}, 160, false},
    {"boss warning", [](QuestBattle& b) { return b.hud.bossWarning; }, {320, 630}, kCentre, 400, false},
    {"boss warning 2", [](QuestBattle& b) { return b.hud.bossWarning2; }, {320, 460}, kCentre, 400, false},
    {"boss warning 3", [](QuestBattle& b) { return b.hud.bossWarning3; }, {320, 550}, kCentre, 400, false},
    {"boss name", [](QuestBattle& b) { return b.hud.bossName; }, {320, 505}, kCentre, 400, false},
    {"start cover", [](QuestBattle& b) { return b.hud.startCover; }, {320, 480}, kCentre, 1399, true},
    {"target lock", [](QuestBattle& b) { return b.hud.targetLock; }, {0, 0}, kCentre, 400, false},
    {"banner label", [](QuestBattle& b) { return b.hud.bannerLabel; }, {320, 480}, kCentre, 500, false},
    {"battle banner", [](QuestBattle& b) { return b.hud.battleBanner; }, {0, 0}, kCentre, 500, false},
    {"start banner", [](QuestBattle& b) { return b.hud.startBanner; }, {0, 0}, kCentre, 500, false},
};

class SetupHudLayoutTest : public QuestTest {};

TEST_F(SetupHudLayoutTest, EveryNodeStandsWhereTheLayoutPutsIt) {
    QuestBattle& battle = startBattle();
    frames(1);
    for (const NodeLayout& row : kLayout) {
        // Adds the row's name to a failure message; all rows share the same checks, so the line
        // number alone would not tell them apart.
        SCOPED_TRACE(row.name);
        engine::Node* node = row.node(battle);
        // Leaves the test here when the node was not created, since the checks below dereference
        // it.
        ASSERT_NE(node, nullptr);
        // A node's position is relative to its parent, so the places in the table hold only for
        // direct children of the battle.
        EXPECT_EQ(node->getParent(), &battle);
        EXPECT_EQ(node->getPosition(), row.position);
        EXPECT_EQ(node->getAnchorPoint(), row.anchor);
        EXPECT_EQ(node->getZOrder(), row.z);
        EXPECT_EQ(node->isVisible(), row.visible);
    }
}

TEST_F(SetupHudLayoutTest, TopLabelsHangFromTheTopEdge) {
    QuestBattle& battle = startBattle();
    OutlinedLabel* seconds = battle.hud.turnSeconds;
    // One label height below the upper screen edge: a label 40 high gives 920. It is measured from
    // the label because the height depends on the font.
    float top = 960 - seconds->getContentSize().height;
    EXPECT_EQ(seconds->getPosition(), engine::Vec2(320, top));
    EXPECT_EQ(seconds->getString(), "00");
    // The tenths stand one width of the seconds label further right, so the two labels read as one
    // number.
    EXPECT_EQ(battle.hud.turnTenths->getPosition(), engine::Vec2(320 + seconds->getContentSize().width, top));
    EXPECT_EQ(battle.hud.turnTenths->getString(), ".0");
    // Shares its place with the seconds but starts out hidden.
    EXPECT_EQ(battle.hud.enemyAttackSign->getPosition(), engine::Vec2(320, top));
    EXPECT_EQ(battle.hud.enemyAttackSign->getAnchorPoint(), engine::Vec2(1, -0.1f));
    EXPECT_FALSE(battle.hud.enemyAttackSign->isVisible());
    // As a child of the sign, the red one moves and hides together with it.
    EXPECT_EQ(battle.hud.enemyAttackSignRed->getParent(), battle.hud.enemyAttackSign);
    EXPECT_EQ(battle.hud.enemyAttackSignRed->getColor(), engine::Color3B::red());

    OutlinedLabel* remaining = battle.hud.remainingCount;
    // The anchor is at half height, so half a label height below 960 puts the label's upper edge
    // on the screen edge: with a height of 40 it is centred at 940 and spans 920 to 960.
    EXPECT_EQ(remaining->getPosition(), engine::Vec2(350, 960 - remaining->getContentSize().height * 0.5f));
    EXPECT_EQ(remaining->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(remaining->getZOrder(), 402);
    EXPECT_EQ(battle.hud.nokori->getParent(), remaining);
    // Anchored at its right end, so its text extends to the left of its place.
    EXPECT_EQ(battle.hud.nokori->getAnchorPoint(), engine::Vec2(1, 0));
}

// The nodes form a chain: charge label, combo count, gauge background, gauge bar. Moving or hiding
// the charge label therefore affects all the others, and each place is relative to the node before
// it.
TEST_F(SetupHudLayoutTest, ChainDisplayHangsOnTheChargeLabel) {
    QuestBattle& battle = startBattle();
    OutlinedLabel* charge = battle.hud.chargeLabel;
    OutlinedLabel* combo = battle.hud.comboCount;
    EXPECT_EQ(charge->getString(), " CHARGE");
    EXPECT_EQ(combo->getString(), "0 ");
    EXPECT_EQ(combo->getParent(), charge);
    // A child's coordinates start at its parent's lower left corner, so x equal to the parent's
    // width puts the count right after the word.
    EXPECT_EQ(combo->getPosition(), engine::Vec2(charge->getContentSize().width, 0));
    EXPECT_EQ(battle.hud.chainGaugeBack->getParent(), combo);
    // Centred under the count, 5 points below its lower edge.
    EXPECT_EQ(battle.hud.chainGaugeBack->getPosition(), engine::Vec2(combo->getContentSize().width * 0.5f, -5));
    EXPECT_EQ(battle.hud.chainGaugeBack->getScale(), 1.5f);
    EXPECT_EQ(battle.hud.chainGaugeBar->getParent(), battle.hud.chainGaugeBack);
    EXPECT_EQ(battle.hud.chainGaugeBar->getAnchorPoint(), engine::Vec2(0, 0.5f));

    // The miss label stands 70 points below the combo count's place on the screen.
    float comboY = 960 * 0.6f - charge->getContentSize().height * 0.5f;
    // The charge label is anchored at half height at 576, so its lower edge, where the combo count
    // sits, is half a label height further down. With a height of 40 that edge is at 556 and the
    // miss label at 486.
    EXPECT_FLOAT_EQ(battle.hud.missLabel->getPositionY(), comboY - 70);
    // This label's edge is dark grey, unlike the black edge of the banner label tested further
    // down.
    EXPECT_EQ(battle.hud.missLabel->edge()->getColor(), (engine::Color3B{63, 63, 63}));
}

TEST_F(SetupHudLayoutTest, AreaFramesCoverTheTwoHalvesOfTheStatusArea) {
    QuestBattle& battle = startBattle();
    for (engine::Sprite* frame : {battle.hud.leftAreaFrame, battle.hud.rightAreaFrame}) {
        // The box includes the scale, so it gives the covered area whatever the size of the image.
        // That scaling is also why the sizes are compared with a small tolerance.
        engine::Rect box = frame->boundingBox();
        EXPECT_NEAR(box.size.width, 320, 0.01);
        EXPECT_NEAR(box.size.height, 235, 0.01);
        // The frames are anchored at their upper edge at y 0, yet the box has to rise from 0 and
        // not hang below the screen.
        EXPECT_NEAR(box.minY(), 0, 0.01);
        EXPECT_EQ(frame->getBlendFunc(), engine::BlendFunc::additive());
    }
    // One frame covers x 0 to 320 and the other 320 to 640, so they meet in the middle without a
    // gap or an overlap.
    EXPECT_NEAR(battle.hud.leftAreaFrame->boundingBox().minX(), 0, 0.01);
    EXPECT_NEAR(battle.hud.rightAreaFrame->boundingBox().minX(), 320, 0.01);

    // The status bar hangs from y 235 by its upper edge, so its middle is half its height lower: a
    // bar 30 high gives 220. The first swirl stands at the right end of that line and the second
    // at the left.
    float swirlY = 235 - battle.playerStatus->getBar()->getContentSize().height * 0.5f;
    EXPECT_EQ(battle.hud.areaSwirls[0]->getPosition(), engine::Vec2(640, swirlY));
    EXPECT_EQ(battle.hud.areaSwirls[1]->getPosition(), engine::Vec2(0, swirlY));
}

TEST_F(SetupHudLayoutTest, WithoutDebuggingThereIsNoDebugMenuAndNoStatistics) {
    QuestBattle& battle = startBattle();
    // The menu pointer is null in a normal battle, so code that uses it has to check it first.
    EXPECT_EQ(battle.hud.debugMenu, nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isDisplayStats());
}

TEST_F(SetupHudLayoutTest, DebuggingAddsThreeButtonsAndKeepsTheStatistics) {
    // Has to come before startBattle, because set-up decides whether the menu is built.
    nativeSetDebugEnable(1);
    QuestBattle& battle = startBattle();
    frames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isDisplayStats());
    engine::Menu* menu = battle.hud.debugMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 700);
    // Stops the test unless there are exactly three children, as the next lines index them. Their
    // order is close, pause, step.
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    engine::Node* close = menu->getChildren()[0];
    engine::Node* pause = menu->getChildren()[1];
    engine::Node* step = menu->getChildren()[2];
    EXPECT_EQ(close->getPosition(), engine::Vec2(30, 30));
    EXPECT_EQ(close->getScale(), 1.5f);
    EXPECT_EQ(pause->getPosition(), engine::Vec2(320, 180));
    EXPECT_EQ(pause->getOpacity(), 100);
    // Directly below the pause button, by the step button's own height.
    EXPECT_EQ(step->getPosition(), engine::Vec2(320, 180 - step->getContentSize().height));
    EXPECT_EQ(step->getOpacity(), 100);
}

TEST_F(SetupHudLayoutTest, TheDebugPauseButtonTogglesThePauseAndTheStepButtonRunsOneStep) {
    nativeSetDebugEnable(1);
    QuestBattle& battle = startBattle();
    frames(1);
    // Relies on the child order checked in the test above; the cast itself does not verify that
    // the child is a menu item.
    auto* pause = static_cast<engine::MenuItem*>(battle.hud.debugMenu->getChildren()[1]);
    auto* step = static_cast<engine::MenuItem*>(battle.hud.debugMenu->getChildren()[2]);

    // Runs the item's callback as a tap would. The battle's flag and the director's pause have to
    // change together.
    pause->activate();
    EXPECT_TRUE(battle.phase.pauseFlag);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());

    // Stepping from a pause lets the director run again for a tiny span of game time, which the
    // battle counts down itself.
    step->activate();
    EXPECT_TRUE(battle.phase.debugStepActive);
    EXPECT_FLOAT_EQ(battle.phase.debugStepTime, 0.003f);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    // The first frame after a resume has no time; the next uses the step up.
    frames(3);
    // A single frame lasts far longer than 0.003 s, so the first frame that carries time already
    // ends the step.
    EXPECT_TRUE(battle.phase.pauseFlag) << "the step pauses again once its time is used up";
    EXPECT_FALSE(battle.phase.debugStepActive);

    // The step left the battle paused, so this press is the one that resumes it.
    pause->activate();
    EXPECT_FALSE(battle.phase.pauseFlag);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
}

// An outlined label is two labels: the text, and a child in the matching edge font. Setters on the
// outer label have to reach the child as well, or the outline would show old text or a different
// size.
TEST_F(SetupHudLayoutTest, OutlinedLabelsKeepTheirCopyInStep) {
    QuestBattle& battle = startBattle();
    OutlinedLabel* label = battle.hud.bannerLabel;
    engine::Label* copy = label->edge();
    EXPECT_EQ(copy->getParent(), label);
    // A negative z draws the child before its parent, so the outline lies behind the letters.
    EXPECT_EQ(copy->getZOrder(), -1);
    EXPECT_EQ(copy->getAnchorPoint(), engine::Vec2(0, 0.05f));
    EXPECT_EQ(copy->getColor(), engine::Color3B::black());
    EXPECT_EQ(label->getFontName(), "histrical_L.ttf");
    EXPECT_EQ(copy->getFontName(), "histrical_L_edge_B.ttf");

    label->setString(" 01/03 ");
    label->setFontSize(30);
    label->setOpacity(40);
    // The banner label starts hidden, so this is a real change that the copy has to follow.
    label->setVisible(true);
    label->setColor(engine::Color3B::red());
    EXPECT_EQ(copy->getString(), " 01/03 ");
    EXPECT_EQ(copy->getFontSize(), 30);
    EXPECT_EQ(copy->getOpacity(), 40);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(copy->getColor(), engine::Color3B::black()) << "the copy keeps its own colour";
}

}  // namespace
}  // namespace quest_test
