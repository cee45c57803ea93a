// The party's hit-point gauge: its setters and what the bar shows after a
// loss and after a recovery, over real frames.
#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/MyStates.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"

namespace quest_test {
namespace {

// Exercises the hit-point gauge through a started battle: setters change the value at once, while
// the strip and the sparkles on the bar play out over the frames that follow. Most tests get their
// gauge from gaugeOf, call a setter, and compare the bar's parts with widths worked out from the
// inner width of the bar. Where a test needs a resting gauge, it first runs enough frames for the
// previous animation to end. The last test covers a party whose maximum is zero.
constexpr int kSparkleZ = 50;

class SetupPlayerStatusTest : public QuestTest {
protected:
    // The only member is the leader, so partyHp is also the gauge's maximum. The battle has to be
    // started only after the member was added.
    MyStates& gaugeOf(int partyHp) {
        addFriend(101, 1, partyHp, 100, 30, 1);
        battle = &startBattle();
        frames(1);
        return *battle->playerStatus;
    }
    // The bar has a margin of 7 at each end: a bar 614 wide has 600 to fill.
    static float innerWidth(const MyStates& gauge) { return gauge.getBar()->getContentSize().width - 14; }
    // The scale that stretches the cover over the missing part. With an inner width of 600, a
    // cover image 10 wide and a ratio of 0.25, it is 600 / 10 * 0.75 = 45.
    static float coverScaleFor(const MyStates& gauge, float ratio) {
        return innerWidth(gauge) / gauge.lossCover->getContentSize().width * (1 - ratio);
    }
    static size_t sparkles(const MyStates& gauge) {
        size_t count = 0;
        // Sparkles are told from the bar's other children by their depth alone. The comparison
        // adds 1 or 0.
        for (engine::Node* child : gauge.getBar()->getChildren()) count += child->getZOrder() == kSparkleZ;
        return count;
    }
    // The sparkles that appear on the bar over `count` frames; each is held
    // so that no later one can reuse its address.
    size_t sparklesOver(const MyStates& gauge, int count) {
        std::vector<engine::RefPtr<engine::Node>> seen;
        for (int frame = 0; frame < count; ++frame) {
            // Looks after every single frame, because sparkles remove themselves and a count at
            // the end would miss those already gone.
            frames(1);
            for (engine::Node* child : gauge.getBar()->getChildren())
                if (child->getZOrder() == kSparkleZ &&
                    std::none_of(seen.begin(), seen.end(), [child](const auto& s) { return s.get() == child; }))
                    seen.emplace_back(child);
        }
        return seen.size();
    }
    QuestBattle* battle = nullptr;
};

TEST_F(SetupPlayerStatusTest, AFullGaugeShowsNoLoss) {
    MyStates& gauge = gaugeOf(1000);
    EXPECT_EQ(gauge.hp, 1000);
    EXPECT_EQ(gauge.shownHp, 1000);
    EXPECT_EQ(gauge.getHpLabel()->getString(), "HP 1000");
    EXPECT_EQ(gauge.lossCover->getScaleX(), 0);
    EXPECT_EQ(gauge.changeStrip->getScaleX(), 0);
    EXPECT_EQ(gauge.lossCover->getParent(), gauge.getBar());
    // The cover stands at the right end of the inner part, 7 in from the edge of the bar.
    EXPECT_EQ(gauge.lossCover->getPosition(), engine::Vec2(gauge.getBar()->getContentSize().width - 7, 2));
}

// With 250 of 1000 left, a ratio of 0.25, the strip covers the other 0.75. For an inner width of
// 600 it is 450 wide and starts at 150 + 7 = 157.
TEST_F(SetupPlayerStatusTest, ALossCoversTheLostPartAndItsRedStripDrainsInOneSecond) {
    MyStates& gauge = gaugeOf(1000);
    gauge.setHP(250);
    float width = innerWidth(gauge);
    // The number is padded to four places, hence the two spaces.
    EXPECT_EQ(gauge.getHpLabel()->getString(), "HP  250");
    EXPECT_FLOAT_EQ(gauge.lossCover->getScaleX(), coverScaleFor(gauge, 0.25f));
    EXPECT_FLOAT_EQ(gauge.changeStrip->getScaleX(), width * 0.75f);
    EXPECT_FLOAT_EQ(gauge.changeStrip->getPositionX(), width * 0.25f + 7);
    EXPECT_EQ(gauge.changeStrip->getColor(), (engine::Color3B{255, 19, 19}));

    // Thirty frames are about half a second, so about half of the strip is left; the tolerance
    // allows for the exact frame times. With 32 more the full second has passed.
    frames(30);
    EXPECT_NEAR(gauge.changeStrip->getScaleX(), width * 0.75f * 0.5f, width * 0.02f);
    frames(32);
    EXPECT_EQ(gauge.changeStrip->getScaleX(), 0);
}

TEST_F(SetupPlayerStatusTest, SettersKeepHitPointsWithinTheGauge) {
    MyStates& gauge = gaugeOf(1000);
    gauge.setHP(5000);
    EXPECT_EQ(gauge.hp, 1000);
    // The argument is a loss: 1500 takes 1000 down to 0 and not below, and -300 on the next call
    // gives 300 back.
    gauge.changeHP(1500);
    EXPECT_EQ(gauge.hp, 0);
    gauge.changeHP(-300);
    EXPECT_EQ(gauge.hp, 300);
    gauge.restoreHP(5000);
    EXPECT_EQ(gauge.hp, 1000);
    // The second argument chooses whether the hit points are filled up to the new maximum; with
    // false they stay at 1000.
    gauge.setHPMAX(2000, false);
    EXPECT_EQ(gauge.hpMax, 2000);
    EXPECT_EQ(gauge.hp, 1000);
    gauge.setHPMAX(1500, true);
    EXPECT_EQ(gauge.hp, 1500);
}

TEST_F(SetupPlayerStatusTest, AChangeOfNothingRefreshesNothing) {
    MyStates& gauge = gaugeOf(1000);
    gauge.setHP(400);
    // Lets the strip of the loss finish, so that an action still running at the end could only
    // come from the calls with zero.
    frames(70);
    // A marker text: any refresh would write the hit points over it.
    gauge.getHpLabel()->setString("untouched");
    gauge.changeHP(0);
    gauge.restoreHP(0);
    EXPECT_EQ(gauge.getHpLabel()->getString(), "untouched");
    EXPECT_EQ(gauge.changeStrip->getNumberOfRunningActions(), 0u);
}

TEST_F(SetupPlayerStatusTest, ARecoveryRefillsTheBarWithUpToTenSparkles) {
    MyStates& gauge = gaugeOf(1000);
    gauge.setHP(250);
    frames(70);
    gauge.restoreHP(500);
    EXPECT_EQ(gauge.hp, 750);
    EXPECT_EQ(gauge.changeStrip->getColor(), engine::Color3B::white());
    // A negative scale makes the strip reach to the left of its place. Going from 250 to 750 of
    // 1000 is half the inner width.
    EXPECT_FLOAT_EQ(gauge.changeStrip->getScaleX(), -innerWidth(gauge) * 0.5f);

    // Seventy frames are a little over one second, enough for all ten sparkles to appear.
    EXPECT_EQ(sparklesOver(gauge, 70), 10u) << "one sparkle every 0.1 s";
    // After the animation the cover hides just the quarter that is still missing.
    EXPECT_FLOAT_EQ(gauge.lossCover->getScaleX(), coverScaleFor(gauge, 0.75f));
    EXPECT_EQ(gauge.changeStrip->getScaleX(), 0);
    EXPECT_EQ(gauge.changeStrip->getOpacity(), 51);
    frames(40);
    EXPECT_EQ(sparkles(gauge), 0u) << "every sparkle removes itself";
}

// Gaining 20 of 1000 is only 2 percent of the bar, yet it still gives one sparkle and not none.
TEST_F(SetupPlayerStatusTest, ASmallRecoveryGivesOneSparkle) {
    MyStates& gauge = gaugeOf(1000);
    gauge.setHP(500);
    frames(70);
    gauge.restoreHP(20);
    EXPECT_EQ(sparklesOver(gauge, 70), 1u);
}

// The leader has no hit points and the 900 belong to a supporting member, which is not counted, so
// the maximum is 0. A plain division of hit points by maximum would then be 0 / 0, which is not a
// number and would spread into scales and positions.
TEST_F(SetupPlayerStatusTest, APartyWithoutHitPointsGivesAnEmptyGaugeAndNoNumbersThatAreNot) {
    addFriend(101, 1, 0, 100, 30, 1);
    addFriend(102, 1, 900, 100, 30, 4);
    QuestBattle& quest = startBattle();
    frames(2);
    MyStates& gauge = *quest.playerStatus;
    EXPECT_EQ(gauge.hpMax, 0);
    EXPECT_FALSE(std::isnan(gauge.lossCover->getScaleX()));
    EXPECT_FALSE(std::isnan(gauge.changeStrip->getScaleX()));
    EXPECT_FALSE(std::isnan(gauge.changeStrip->getPositionX()));
    // With a maximum of 0 neither a recovery nor a loss may move the value away from 0.
    gauge.restoreHP(10);
    gauge.changeHP(10);
    EXPECT_EQ(gauge.hp, 0);
    EXPECT_FALSE(std::isnan(gauge.changeStrip->getScaleX()));
}

}  // namespace
}  // namespace quest_test
