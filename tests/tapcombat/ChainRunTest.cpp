// The chain run through real taps and frames: a group that reaches the
// chain size completes, counts a chain and switches slow time on; further
// chains of the run raise the slow rate; the chain timer ends the run, which
// hands a run with chains to the party attack; the velocity counter follows
// the count of the run; a chain size of 0 or below counts as 1.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "TapFixture.h"

#include "engine/base/String.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

// Shared by the chain tests below. `breakPair` completes a chain only when the chain size is 2:
// the tapped ball breaks in the first frame, its neighbour in the second, and that second break
// fills the group.
class ChainRunTest : public TapTest {
protected:
    // Two balls of `element` 60 points apart: one tap breaks both over two frames.
    void breakPair(int element, float x, float y) {
        placeBall(element, x, y);
        placeBall(element, x + 60, y);
        // One frame lets the new balls settle into their collision cells, which are what a tap is
        // tested against.
        frames(1);
        tap(x, y);
        frames(2);
    }
};

// Follows one group step by step. After one frame only the tapped ball has broken and nothing is
// switched on; after the second frame the group reaches its size of 2 and every effect of a
// completed chain must be visible at once.
TEST_F(ChainRunTest, ACompletedGroupCountsAChainAndStartsSlowTime) {
    TapTuning tuning;
    tuning.chainSize = 2;
    tuning.slowTime = 0.5f;
    tuning.rengekiUpTime = 0.1f;
    QuestBattle& b = startTapPhase(tuning);
    BallSprite* first = placeBall(3, 200, 500);
    BallSprite* second = placeBall(3, 260, 500);
    frames(1);
    tap(200, 500);
    frames(1);
    EXPECT_FALSE(b.tapCombat.chainRun().slowActive) << "one ball of two";
    frames(1);

    const ChainRun& run = b.tapCombat.chainRun();
    EXPECT_EQ(run.rengekiCount, 1);
    EXPECT_EQ(run.maxRengeki, 1);
    EXPECT_TRUE(run.slowActive);
    EXPECT_FLOAT_EQ(run.slowRate, 0.5f);
    EXPECT_EQ(run.lastTapElement, 3);
    EXPECT_FLOAT_EQ(run.chainTimer, 2.0f) << "the completion refilled the chain timer";
    EXPECT_EQ(b.tapCombat.tapGroups().count(), 0u);
    EXPECT_FALSE(b.tapCombat.balls().containsObject(first)) << "a completed group leaves the field";
    EXPECT_FALSE(b.tapCombat.balls().containsObject(second));
    EXPECT_TRUE(first->chained);
    EXPECT_EQ(b.chargeAttrCounts->stringForKey("3")->intValue(), 1) << "the chain is counted for its element";
    EXPECT_TRUE(b.hud.comboCount->isVisible());
    EXPECT_EQ(b.hud.comboCount->getString(), "1 ");

    breakPair(3, 400, 700);
    EXPECT_EQ(run.rengekiCount, 2);
    // The tuned values add up as 0.5 + 0.1 = 0.6. Only the second chain adds the increase; the
    // first one sets the base rate.
    EXPECT_FLOAT_EQ(run.slowRate, 0.6f) << "a further chain of the run adds the rengeki up time";
    EXPECT_EQ(b.hud.comboCount->getString(), "2 ");
}

TEST_F(ChainRunTest, SlowTimeSlowsTheEnemyBallsAndTheClock) {
    TapTuning tuning;
    tuning.chainSize = 2;
    tuning.slowTime = 0.5f;
    QuestBattle& b = startTapPhase(tuning);
    // The falling ball stands far from the pair at x 100 and 160 and has another element, so the
    // tap and the group leave it alone and only slow time acts on it.
    BallSprite* faller = placeBall(1, 550, 800);
    faller->velocity = {0, -60};
    breakPair(2, 100, 500);
    ASSERT_TRUE(b.tapCombat.chainRun().slowActive);
    // Both starting values are read after slow time is on, because the frames inside `breakPair`
    // ran partly at full speed.
    const float y = faller->getPositionY();
    const float clock = b.phase.phaseTimer;
    frames(6);
    // Six frames at 60 points per second would be 6 points at full speed; at rate 0.5 the ball
    // falls 3. The clock likewise gains 0.05 s in place of 0.1 s.
    EXPECT_NEAR(faller->getPositionY(), y - 6 * 60 * 0.5f / 60, 1e-3f);
    EXPECT_NEAR(b.phase.phaseTimer - clock, 6 * 0.5f / 60, 1e-4f);
}

// Covers the whole handover: the chain time runs out, the run closes, the party attack uses the
// chains, and the stop time follows.
TEST_F(ChainRunTest, TheChainTimerEndsARunAndAcceptsItsChains) {
    TapTuning tuning;
    tuning.chainSize = 2;
    tuning.rengekiTime = 0.5f;
    nativeSetAttackStopTime(0.25f);
    QuestBattle& b = startTapPhase(tuning);
    breakPair(1, 200, 500);
    const ChainRun& run = b.tapCombat.chainRun();
    ASSERT_EQ(run.rengekiCount, 1);

    // 0.5 s at 60 frames per second is 30 frames; the tolerance of 1 allows for rounding when the
    // step is subtracted again and again.
    const int framesToEnd = framesUntil([&] { return !run.chainActive; }, 120);
    EXPECT_NEAR(framesToEnd, 30, 1) << "0.5 s of chain time";
    EXPECT_FALSE(run.slowActive);
    EXPECT_EQ(run.hitCount, 0);
    EXPECT_TRUE(b.hud.missLabel->isVisible());
    EXPECT_EQ(b.hud.missLabel->getString(), "ACCEPT");
    ASSERT_GT(framesUntil([&] { return !b.turn.attackActive; }, 300), 0) << "the party attack runs and ends";
    EXPECT_EQ(run.rengekiCount, 0) << "the attack spent the chains";
    // The best count outlives the attack, while the current count goes back to 0.
    EXPECT_EQ(run.maxRengeki, 1);
    EXPECT_TRUE(b.turn.attackStopActive) << "the stop time after the attack runs";
    EXPECT_FALSE(b.hud.comboCount->isVisible());
}

// One broken ball does not fill a group here, so the run is active with a count of 0. When its
// time is up the group is dissolved, and with no chain to hand over there is neither an "ACCEPT"
// label nor a party attack.
TEST_F(ChainRunTest, ARunWithoutChainsEndsByTimeAndItsGroupsBurst) {
    TapTuning tuning;
    tuning.rengekiTime = 0.5f;
    QuestBattle& b = startTapPhase(tuning);
    BallSprite* ball = placeBall(4, 200, 500);
    frames(1);
    tap(200, 500);
    frames(1);
    ASSERT_TRUE(b.tapCombat.chainRun().chainActive);
    EXPECT_TRUE(b.hud.chargeLabel->isVisible()) << "the run's display shows its count of 0";
    EXPECT_EQ(b.hud.comboCount->getString(), "0 ");
    ASSERT_GT(framesUntil([&] { return !b.tapCombat.chainRun().chainActive; }, 120), 0);
    EXPECT_FALSE(b.tapCombat.balls().containsObject(ball)) << "the pending group burst";
    EXPECT_EQ(b.tapCombat.tapGroups().count(), 0u);
    EXPECT_FALSE(b.hud.missLabel->isVisible());
    EXPECT_FALSE(b.hud.chargeLabel->isVisible());
    EXPECT_FALSE(b.turn.attackActive);
}

// The velocity counter: the stage's flag and the game configuration's table
// of counts; the counter each chain of a run leaves, from the first chain on.
struct VelocityCounterCase {
    // One configuration and what it should lead to. `stageFlag` is a piece of JSON added to the
    // stage, `table` a complete JSON object, and the length of `counters` also decides how many
    // chains the test makes. A counter of -1 means that no entry has applied yet.
    const char* name;
    const char* stageFlag;
    const char* table;
    std::vector<float> counters;
};

// GoogleTest finds this overload through the namespace of the type and prints the name of the case
// in its messages instead of the raw bytes of the struct.
void PrintTo(const VelocityCounterCase& c, std::ostream* out) { *out << c.name; }

// In the first case chains 1 and 2 match no entry, chain 3 sets 2, chain 4 keeps it and chain 5
// raises it to 2.5. In the second, chain 4 meets an entry of 2 but the counter stays at 3. The
// last two never leave -1: one has the flag at 0, the other has a bare number and an object
// without "value".
const VelocityCounterCase kVelocityCounterCases[] = {
    {"RisesAtTheListedCounts", ",\"verocity_counter_flag\":1", R"({"3":{"value":2.0},"5":{"value":2.5}})",
     {-1, -1, 2, 2, 2.5f, 2.5f}},
    {"NeverFallsToALowerEntry", ",\"verocity_counter_flag\":1", R"({"2":{"value":3.0},"4":{"value":2.0}})",
     {-1, 3, 3, 3, 3, 3}},
    {"NeedsTheStagesFlag", ",\"verocity_counter_flag\":0", R"({"1":{"value":2.0}})", {-1, -1, -1}},
    {"NeedsEntriesWithAValue", ",\"verocity_counter_flag\":1", R"({"1":2.0,"2":{"rate":2.0}})", {-1, -1, -1}},
};

class VelocityCounterTest : public ChainRunTest, public ::testing::WithParamInterface<VelocityCounterCase> {
protected:
    // One chain of size 1: a ball of element 1 where no other stands, tapped.
    void chainOnce(int index) {
        // Seven places per row, 80 points apart, then a new row 120 higher: index 0 is at (80,
        // 420), index 6 at (560, 420), index 7 at (80, 540).
        const float x = 80 + 80 * static_cast<float>(index % 7);
        placeBall(1, x, 420 + 120 * static_cast<float>(index / 7));
        frames(1);
        tap(x, 420 + 120 * static_cast<float>(index / 7));
        frames(1);
    }
};

TEST_P(VelocityCounterTest, EachChainOfTheRunRaisesTheCounterToTheEntryOfItsCount) {
    const VelocityCounterCase& c = GetParam();
    // The table is wrapped as the value of one configuration key and handed over before the battle
    // starts.
    nativeAddMGameConfig(std::string(R"({"verocity_counter":)") + c.table + "}");
    TapTuning tuning;
    // With size 1 each tap is a chain. The long chain time keeps one run alive between taps, the
    // long turn keeps the phase from ending, and the large hit points let the enemy survive the
    // party attack so that a second run can follow.
    tuning.chainSize = 1;
    tuning.rengekiTime = 5;
    tuning.turnTime = 60;
    tuning.enemyHp = 1000000;
    tuning.stageExtra = c.stageFlag;
    QuestBattle& b = startTapPhase(tuning);
    const ChainRun& run = b.tapCombat.chainRun();
    for (size_t i = 0; i < c.counters.size(); ++i) {
        chainOnce(static_cast<int>(i));
        // Stops at once if a tap misses, because every later expectation is tied to its chain
        // number.
        ASSERT_EQ(run.rengekiCount, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(run.velocityCounterRate, c.counters[i]) << "after chain " << i + 1;
        // The value in use has a floor of 1.5: a counter of -1 gives 1.5, while 2 and 3 come
        // through unchanged.
        EXPECT_FLOAT_EQ(b.tapCombat.getCounterValue(), std::max(1.5f, c.counters[i])) << "after chain " << i + 1;
    }

    // The limit of 6 s leaves a margin over the chain time of 5 s.
    ASSERT_GT(framesUntil([&] { return !run.chainActive; }, 6 * 60), 0);
    // The stop time has to be over as well as the attack before the next tap can open a new run.
    ASSERT_GT(framesUntil([&] { return !b.turn.attackActive && !b.turn.attackStopActive; }, 10 * 60), 0);
    chainOnce(0);
    ASSERT_EQ(run.rengekiCount, 1) << "a new run";
    // The first case ended its run at 2.5, so -1 here shows that the counter was cleared and not
    // carried over.
    EXPECT_FLOAT_EQ(run.velocityCounterRate, c.counters[0]) << "the new run starts its counter afresh";
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Tables, VelocityCounterTest, ::testing::ValuesIn(kVelocityCounterCases),
    [](const ::testing::TestParamInfo<VelocityCounterCase>& info) { return std::string(info.param.name); });

// The host's chain size and the chains one broken ball completes.
struct ChainSizeCase {
    int hostChainSize;
    int chainsAfterOneBreak;
};

class ChainSizeTest : public ChainRunTest, public ::testing::WithParamInterface<ChainSizeCase> {};

// A host value of -4 becomes max(1, -4) = 1, so a single ball completes a chain. With size 2 the
// same tap leaves the group waiting for another ball and the count stays 0.
TEST_P(ChainSizeTest, AChainSizeOfZeroOrBelowCountsAsOne) {
    TapTuning tuning;
    tuning.chainSize = GetParam().hostChainSize;
    QuestBattle& b = startTapPhase(tuning);
    EXPECT_EQ(b.tapCombat.chainSize(), std::max(1, tuning.chainSize));
    placeBall(5, 300, 500);
    frames(1);
    tap(300, 500);
    frames(1);
    EXPECT_EQ(b.tapCombat.chainRun().rengekiCount, GetParam().chainsAfterOneBreak);
}

INSTANTIATE_TEST_SUITE_P(Host, ChainSizeTest,
                         ::testing::Values(ChainSizeCase{0, 1}, ChainSizeCase{-4, 1}, ChainSizeCase{1, 1},
                                           ChainSizeCase{2, 0}));

}  // namespace
}  // namespace tapcombat_test
