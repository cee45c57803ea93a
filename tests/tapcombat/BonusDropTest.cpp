// When a bonus item drops and which: the chance by the party's hit-point
// ratio, the refusals while an item or its icon is about, the weighted
// choice, a dying mini-boss's drop, and the item ball drifting toward the far
// side, bobbing, until it leaves the field.
#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "BonusFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/Random.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BonusState.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

// Each test starts a battle through startWithBonus, which sets the drop rates and item weights,
// then calls the battle's Bonusitem_ methods directly or kills a mini-boss. The outcome is read
// from the balls that itemBalls() picks out of the field and from bonus.bonusOnField. A weight's
// index is one below the item's id, so index 5 stands for id 6, the shield. Item pointers are put
// in a RefPtr wherever a test reads the ball after it may have left the field.
constexpr engine::Vec2 kDropPoint{200, 600};

class BonusDropTest : public BonusTest {
protected:
    // Empties the field between drops. An item left behind would add to the next count, and one
    // with a lasting effect would also refuse the next drop.
    void clearField() { battle->tapCombat.BallAllDelete(nullptr, true, true); }
};

// Rates 30 (above half), 40 (half or less), 50 (a fifth or less): for each
// seed the drop happens exactly when the first draw mod 100 is below the
// chance of the party's ratio.
TEST_F(BonusDropTest, TheChanceFollowsThePartysHitPointRatio) {
    struct Case {
        float ratio;
        int chance;
    };
    // The ratios sit on and beside the limits: 0.51 still has the chance of 30 while exactly 0.5
    // already has 40, and exactly 0.2 already has 50.
    const Case cases[] = {{1.0f, 30}, {0.51f, 30}, {0.5f, 40}, {0.3f, 40}, {0.2f, 50}, {0.05f, 50}};
    BonusConfig config;
    config.neutral = 30;
    config.half = 40;
    config.pinch = 50;
    QuestBattle& b = startWithBonus(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        setHitPointRatio(c.ratio);
        int drops = 0;
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            // The seed is set twice: once to predict the outcome, and again so that the drop meets
            // the same first draw. A draw ending in 34 gives no item at chance 30 but one at
            // chance 40. Another draw made ahead of the chance inside the drop would break the
            // prediction.
            engine::Random::shared().seed(seed);
            const bool expected = engine::Random::shared().next() % 100 < static_cast<uint32_t>(c.chance);
            engine::Random::shared().seed(seed);
            b.Bonusitem_Drop(kDropPoint);
            EXPECT_EQ(itemBalls().size(), expected ? 1u : 0u) << "seed " << seed;
            drops += expected;
            clearField();
        }
        // Both outcomes must occur among the 100 seeds, or the comparison above would prove
        // little.
        EXPECT_GT(drops, 0);
        EXPECT_LT(drops, 100);
    }
}

TEST_F(BonusDropTest, NothingDropsWhileAnItemWithALastingEffectOrTheIconIsAbout) {
    BonusConfig config;
    config.weights = {0, 0, 0, 0, 0, 1};  // every drop is the shield
    QuestBattle& b = startWithBonus(config);
    EXPECT_TRUE(b.Bonusitem_isDropOk());

    // Id 2 leaves the flag down, so the drop that follows is accepted and brings a second ball.
    b.Bonusitem_SetBall(kDropPoint, 2);
    EXPECT_FALSE(b.bonus.bonusOnField) << "a heal item does not count";
    EXPECT_TRUE(b.Bonusitem_isDropOk());
    b.Bonusitem_Drop(kDropPoint);
    ASSERT_EQ(itemBalls().size(), 2u);
    // An item ball carries its item id in enemyNumber, and the newest ball is the last in the
    // list.
    EXPECT_EQ(itemBalls().back()->enemyNumber, bonus_item::kShield);
    EXPECT_TRUE(b.bonus.bonusOnField);
    b.Bonusitem_Drop(kDropPoint);
    EXPECT_EQ(itemBalls().size(), 2u) << "the shield item is on the field";

    clearField();
    EXPECT_FALSE(b.bonus.bonusOnField) << "the item left the field";
    // The field is empty here, so the icon alone is what refuses the drop.
    b.Bonusitem_setBonusIcon(bonus_item::kFever);
    EXPECT_FALSE(b.Bonusitem_isDropOk());
    b.Bonusitem_Drop(kDropPoint);
    EXPECT_TRUE(itemBalls().empty()) << "the icon shows";
    b.Bonusitem_removeBonusIcon();
    // No frame runs after the removal: drops are allowed again at once, while the icon's squash
    // still has to play.
    EXPECT_TRUE(b.Bonusitem_isDropOk()) << "a squashed icon no longer counts";
}

TEST_F(BonusDropTest, APartyWithoutTheDropFlagDropsNothing) {
    BonusConfig config;
    // The rates stay at their default of 100, so only the flag can hold the drop back.
    config.dropFlag = false;
    QuestBattle& b = startWithBonus(config);
    EXPECT_FALSE(b.Bonusitem_isDropOk());
    b.Bonusitem_Drop(kDropPoint);
    EXPECT_TRUE(itemBalls().empty());
}

// Weights and the share of each index 0..10 they give.
struct WeightCase {
    std::vector<int> weights;
    // Entries left out of an initializer are 0, so {0, 1} means that index 1 takes every draw.
    std::array<double, 11> shares;
};

// GoogleTest calls this to show the weights of a failing case.
void PrintTo(const WeightCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.weights); }

class BonusChoiceTest : public BonusTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(BonusChoiceTest, TheItemIsChosenByItsWeight) {
    constexpr int kDraws = 2000;
    BonusConfig config;
    config.weights = GetParam().weights;
    QuestBattle& b = startWithBonus(config);
    std::array<int, 11> counts{};
    for (int draw = 0; draw < kDraws; ++draw) {
        // Index 10 is the result when no weight can be chosen, which is why the range has eleven
        // values for ten weights.
        const int index = b.Bonusitem_getDropItemId();
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 10);
        ++counts[static_cast<size_t>(index)];
    }
    for (size_t index = 0; index < counts.size(); ++index) {
        const double expected = GetParam().shares[index];
        const double share = static_cast<double>(counts[index]) / kDraws;
        // Shares of 0 and 1 are compared exactly, so one stray draw fails the test. Other shares
        // get a tolerance of 0.05, more than four standard deviations for 2000 draws at a share of
        // one half.
        if (expected == 0 || expected == 1) {
            EXPECT_EQ(share, expected) << "index " << index;
        } else {
            EXPECT_NEAR(share, expected, 0.05) << "index " << index;
        }
    }
}

// In the second case the weights sum to 4, so index 2 gets 3/4 and index 9 gets 1/4. With {-3, 3,
// 3} the sum is 3, the negative weight included: the draws 0 to 2 all fall to index 1 and index 2
// is out of reach.
INSTANTIATE_TEST_SUITE_P(
    Weights, BonusChoiceTest,
    ::testing::Values(WeightCase{{0, 0, 0, 0, 50, 50}, {0, 0, 0, 0, 0.5, 0.5}},
                      WeightCase{{0, 0, 3, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0.75, 0, 0, 0, 0, 0, 0, 0.25}},
                      // No weights, or all 0: every drop is id 11, an item without effect.
                      WeightCase{{}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
                      WeightCase{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
                      // A negative weight is passed over and the draw runs below the sum.
                      WeightCase{{-3, 3, 3}, {0, 1}},
                      WeightCase{{-5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
                      // Weights past the tenth are not read.
                      WeightCase{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}));

TEST_F(BonusDropTest, ADyingMiniBossLeavesItsItemWhereItDied) {
    BonusConfig config;
    config.weights = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};  // the auto vulcan
    QuestBattle& b = startWithBonus(config);
    b.phase.miniBossesLeft = 1;
    auto* miniBoss = static_cast<EnemyStates*>(b.ballLauncher.EnemyBallLaunch(4, 1, 0.5f, 1, nullptr, 0, 3, 300, 10, 0, 20));
    ASSERT_NE(miniBoss, nullptr);
    engine::RefPtr<EnemyStates> held = miniBoss;
    miniBoss->setPosition(450, 640);
    miniBoss->homePosition = miniBoss->getPosition();
    frames(1);
    // Read after the frame, which may have moved the mini-boss. No frame runs from here to the
    // checks, so the item's position can be compared exactly, and the item must appear within the
    // damage call itself.
    const engine::Vec2 diedAt = miniBoss->getPosition();

    b.atkEnemyDmg(miniBoss, 1, 100000, 400, true, false, false);
    ASSERT_TRUE(miniBoss->dead);
    ASSERT_EQ(itemBalls().size(), 1u);
    BallSprite* item = itemBalls().front();
    EXPECT_EQ(item->enemyNumber, bonus_item::kAutoVulcan);
    EXPECT_EQ(item->getPosition(), diedAt);
    EXPECT_EQ(item->getParent(), &b);
    EXPECT_EQ(item->getZOrder(), 205);
    EXPECT_TRUE(b.bonus.bonusOnField);
}

TEST_F(BonusDropTest, AnItemDriftsTowardTheFarSideBobbingAndLeavesTheField) {
    QuestBattle& b = startWithBonus();
    // The starting side decides the direction: the item at x 100 goes right and the one at x 500
    // goes left.
    b.Bonusitem_SetBall({100, 600}, bonus_item::kShield);
    b.Bonusitem_SetBall({500, 500}, 3);
    const std::vector<BallSprite*> items = itemBalls();
    ASSERT_EQ(items.size(), 2u);
    engine::RefPtr<BallSprite> rightward = items[0];
    engine::RefPtr<BallSprite> leftward = items[1];
    EXPECT_EQ(rightward->enemyType, 5);
    EXPECT_EQ(rightward->ballElement, 1);
    EXPECT_EQ(rightward->damage, 0);
    EXPECT_EQ(rightward->moveType, -2);
    EXPECT_EQ(rightward->getPosition(), engine::Vec2(100, 600));

    float highest = 600;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        // The height is sampled in every frame because the item is back near 600 after the 60
        // frames, which would hide the bob.
        highest = std::max(highest, rightward->getPositionY());
    }
    EXPECT_NEAR(rightward->getPositionX(), 200, 2) << "100 points a second to the right";
    EXPECT_NEAR(leftward->getPositionX(), 400, 2) << "and to the left";
    EXPECT_NEAR(highest, 650, 3) << "it bobs 50 points up";
    EXPECT_NEAR(rightward->getPositionY(), 600, 3) << "and back within a second";

    ASSERT_GT(framesUntil([&] { return !rightward->getParent(); }, 600), 0) << "it leaves at the side";
    EXPECT_FALSE(b.tapCombat.balls().containsObject(rightward.get()));
    // The other item is a heal and never raises this flag, so the flag follows the shield item
    // alone.
    EXPECT_FALSE(b.bonus.bonusOnField);
}

}  // namespace
}  // namespace tapcombat_test
