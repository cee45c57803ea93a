// Taps through real touches: a finger tap breaks the ball it lands on, the
// chain tap it leaves breaks a neighbour of the same element on the next
// frame, a tap that breaks nothing is a miss with its penalty, and the hit
// square's margin depends on the tap and the ball's pattern.
#include "TapFixture.h"

#include "engine/base/MessageBox.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"
#include "tapcombat/TapSprite.h"

namespace tapcombat_test {
namespace {

constexpr engine::Color3B kSpentTint{100, 100, 100};

class TapBreakTest : public TapTest {};

TEST_F(TapBreakTest, AFingerTapBreaksABallAndItsChainTapBreaksASameElementNeighbour) {
    QuestBattle& b = startTapPhase();
    BallSprite* first = placeBall(1, 200, 500);
    // 60 points away: beyond the finger tap's reach of 58, within the chain tap's of 65.
    BallSprite* neighbour = placeBall(1, 260, 500);
    BallSprite* otherElement = placeBall(2, 150, 500);
    BallSprite* farAway = placeBall(1, 500, 700);
    frames(1);  // the balls join their cells

    tap(200, 500);
    EXPECT_EQ(b.tapCombat.taps().count(), 1u) << "the touch made a finger tap";
    frames(1);
    EXPECT_TRUE(first->hit);
    EXPECT_EQ(first->getColor(), kSpentTint);
    EXPECT_FALSE(neighbour->hit) << "a chain tap is tested on the frame after it is made";
    ASSERT_EQ(b.tapCombat.taps().count(), 1u) << "the finger tap went; its chain tap waits";
    auto* chainTap = b.tapCombat.taps().at<TapSprite>(0);
    EXPECT_EQ(chainTap->mode, 1) << "a chain tap carries the element of its ball";
    EXPECT_EQ(chainTap->tapRadius, 15);
    EXPECT_EQ(chainTap->getPosition(), first->getPosition());

    frames(1);
    EXPECT_TRUE(neighbour->hit) << "the chain tap broke the neighbour of its element";
    EXPECT_FALSE(otherElement->hit) << "a chain tap breaks only balls of its element";
    EXPECT_FALSE(farAway->hit);
    EXPECT_EQ(b.tapCombat.chainRun().hitCount, 2);
    EXPECT_EQ(b.tapCombat.chainRun().lastTapElement, 1);
    EXPECT_TRUE(b.tapCombat.chainRun().chainActive);
    ASSERT_EQ(b.tapCombat.tapGroups().count(), 1u);
    EXPECT_EQ(b.tapCombat.tapGroups().at<engine::Array>(0)->count(), 2u) << "both wait in one group of element 1";
    EXPECT_TRUE(b.tapCombat.balls().containsObject(first)) << "a broken ball stays on the field until its group goes";

    frames(2);
    EXPECT_EQ(b.tapCombat.taps().count(), 0u) << "the reaction ends with no ball of its element left near";
}

TEST_F(TapBreakTest, TheTouchesAreLoggedForTheHost) {
    startTapPhase();
    engine::MessageBox::clearRecorded();
    tap(123.7f, 456.2f);
    EXPECT_EQ(quest_test::hostMessages(host::command::kBattleLogAppend),
              (std::vector<std::string>{"[TouchesBegan](123,456)", "[TouchesEnded](123,456)"}));
}

TEST_F(TapBreakTest, ATapThatBreaksNothingIsAMissThatRefusesTouchesForThePenalty) {
    TapTuning tuning;
    tuning.missTapPenalty = 1.0f;
    QuestBattle& b = startTapPhase(tuning);
    BallSprite* ball = placeBall(1, 400, 600);
    frames(1);
    tap(100, 400);
    frames(1);
    EXPECT_EQ(b.tapCombat.input().missPenaltyTimer, 1.0f);
    EXPECT_EQ(b.tapCombat.chainRun().hitCount, 0);
    EXPECT_EQ(b.tapCombat.taps().count(), 0u);

    tap(400, 600);
    EXPECT_EQ(b.tapCombat.taps().count(), 0u) << "no tap during the penalty";
    frames(1);
    EXPECT_FALSE(ball->hit);

    ASSERT_GT(framesUntil([&] { return b.tapCombat.input().missPenaltyTimer == 0; }, 120), 50);
    tap(400, 600);
    frames(1);
    EXPECT_TRUE(ball->hit) << "the penalty is over";
}

TEST_F(TapBreakTest, TapsBelowTheStatusAreaAndOutsideTheTapPhaseMakeNoTap) {
    QuestBattle& b = startTapPhase();
    tap(320, 100);
    EXPECT_EQ(b.tapCombat.taps().count(), 0u) << "below the status area";
    b.phase.battlePhase = phase::kTapPhaseEnded;
    tap(320, 500);
    EXPECT_EQ(b.tapCombat.taps().count(), 0u) << "not in the tap phase";
}

// With tap size 10 a finger tap 60 points left of a ball's centre reaches a
// Straight or ZigZag ball by 50 + 10 x 0.8 = 58 and any other by 50 + 10 x 1.2 = 62.
TEST_F(TapBreakTest, TheHitSquareGrowsWithTheTapSizeByThePattern) {
    struct Case {
        int moveType;
        float offset;
        bool breaks;
    };
    const Case cases[] = {{1, 58, true}, {1, 60, false}, {2, 60, false}, {7, 60, true}, {7, 62, true},
                          {7, 62.5f, false}, {5, 60, true}};
    QuestBattle& b = startTapPhase();
    float y = 400;
    for (const Case& c : cases) {
        BallSprite* ball = placeBall(1, 320, y, c.moveType);
        ball->stopped = true;
        ball->velocity = {0, 0};
        ball->setPosition(320, y);
        frames(1);  // the ball joins its cell
        tap(320 - c.offset, y);
        frames(1);
        EXPECT_EQ(ball->hit, c.breaks) << "pattern " << c.moveType << ", " << c.offset << " points left";
        b.tapCombat.BallAllDelete(nullptr, true, true);
        b.tapCombat.TapBallAllDelete(nullptr);
        b.tapCombat.DeleteTapArray_All();
        frames(1);
        y += 40;
    }
}

// Balls of elements 1, 1, 2 broken one after another, with chain size 3.
class ElementChangeTest : public TapTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ElementChangeTest, ABallOfAnotherElementDiscardsThePendingGroupsUnlessTheHostAllowsIt) {
    const bool allowed = GetParam();
    nativeSetRengekiDefElementOK(allowed ? 1 : 0);
    QuestBattle& b = startTapPhase();
    BallSprite* a = placeBall(1, 100, 400);
    BallSprite* c = placeBall(1, 100, 600);
    BallSprite* other = placeBall(2, 500, 500);
    frames(1);
    for (BallSprite* ball : {a, c, other}) {
        tap(ball->getPositionX(), ball->getPositionY());
        frames(1);
    }
    EXPECT_TRUE(other->hit);
    if (allowed) {
        EXPECT_EQ(b.tapCombat.tapGroups().count(), 2u) << "both groups stay";
        EXPECT_TRUE(b.tapCombat.balls().containsObject(a));
        return;
    }
    ASSERT_EQ(b.tapCombat.tapGroups().count(), 1u) << "the element-1 group burst";
    EXPECT_EQ(b.tapCombat.tapGroups().at<engine::Array>(0)->objectAtIndex(0), other);
    EXPECT_FALSE(b.tapCombat.balls().containsObject(a));
    EXPECT_FALSE(b.tapCombat.balls().containsObject(c));
    EXPECT_EQ(a->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Host, ElementChangeTest, ::testing::Bool());

}  // namespace
}  // namespace tapcombat_test
