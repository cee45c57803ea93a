// The end of the tap phase: when the turn time is over the phase waits for
// the last enemy ball (at most 30 s more), then closes: the field is cleared
// and the enemy skill time begins, with no enemy left locked. With chains in
// hand the end of the turn time starts a counter attack first.
#include "TapFixture.h"

#include "combat/EnemyStates.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

constexpr int kFramesPerSecond = 60;

class TapPhaseEndTest : public TapTest {
protected:
    // Shortens only the turn. The chain size stays at 3, so a single broken ball leaves no chain
    // in hand and no counter attack delays the end of the phase.
    QuestBattle& startShortTurn() {
        TapTuning tuning;
        tuning.turnTime = 1;
        return startTapPhase(tuning);
    }
    bool inTapPhase() const { return battle->phase.battlePhase == phase::kTapPhase; }
};

TEST_F(TapPhaseEndTest, TheTurnTimeEndsThePhaseOnceNoEnemyBallIsLeft) {
    QuestBattle& b = startShortTurn();
    BallSprite* ball = placeBall(1, 300, 600);
    // Two seconds are twice the turn time, so from here on only the ball keeps the phase open.
    frames(2 * kFramesPerSecond);
    EXPECT_TRUE(inTapPhase()) << "an enemy ball still flies";
    EXPECT_GT(b.phase.phaseTimer, b.stage.turnTimeLimit);

    tap(300, 600);
    // The first frame breaks the ball, the second finds no enemy ball left and closes the phase.
    // The ball can still be read after the field is cleared because the fixture holds a reference
    // to it.
    frames(1);
    ASSERT_TRUE(ball->hit);
    frames(1);
    EXPECT_FALSE(inTapPhase()) << "a spent ball is no enemy ball";
    EXPECT_EQ(b.phase.battlePhase, phase::kEnemySkillTime);
    EXPECT_EQ(b.tapCombat.balls().count(), 0u) << "closing the phase clears the field";
    EXPECT_EQ(b.tapCombat.taps().count(), 0u);
    EXPECT_EQ(b.tapCombat.tapGroups().count(), 0u);
}

TEST_F(TapPhaseEndTest, WithoutBallsThePhaseEndsAsSoonAsTheTimeIsOver) {
    QuestBattle& b = startShortTurn();
    const int frames = framesUntil([&] { return !inTapPhase(); }, 5 * kFramesPerSecond);
    EXPECT_NEAR(frames, kFramesPerSecond, 2);
    EXPECT_EQ(b.phase.battlePhase, phase::kEnemySkillTime);
}

TEST_F(TapPhaseEndTest, ClosingThePhaseEndsTheEnemysTargetLockAndHidesItsMark) {
    QuestBattle& b = startShortTurn();
    auto* enemy = b.enemies->at<EnemyStates>(0);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->lockMark, nullptr);
    enemy->startTargetLock();
    // 30 frames are enough for the mark to fade in and only half of the one-second turn, so the
    // phase is still open for the checks below.
    frames(kFramesPerSecond / 2);
    ASSERT_EQ(enemy->lockMark->getOpacity(), 255) << "the mark has faded in";
    ASSERT_TRUE(inTapPhase());

    ASSERT_GT(framesUntil([&] { return !inTapPhase(); }, 5 * kFramesPerSecond), 0);
    EXPECT_FALSE(enemy->targetLocked);
    EXPECT_EQ(enemy->lockMark->getOpacity(), 0) << "no lock mark stays on the enemy";
}

TEST_F(TapPhaseEndTest, TheLastBallsAreAwaitedAtMostThirtySeconds) {
    QuestBattle& b = startShortTurn();
    BallSprite* ball = placeBall(2, 300, 600);
    const int frames = framesUntil([&] { return !inTapPhase(); }, 40 * kFramesPerSecond);
    // One second of turn and 30 s of waiting make 31 x 60 = 1860 frames; the limit of 2400 leaves
    // room to notice a phase that closes late.
    EXPECT_NEAR(frames, 31 * kFramesPerSecond, 2);
    EXPECT_FALSE(b.tapCombat.balls().containsObject(ball));
}

TEST_F(TapPhaseEndTest, ChainsInHandAtTheEndOfTheTurnBecomeACounterAttack) {
    TapTuning tuning;
    tuning.turnTime = 1;
    // With chain size 1 the single ball below is a whole chain, and the long chain time keeps it
    // from running out before the turn does.
    tuning.chainSize = 1;
    tuning.rengekiTime = 100;
    nativeSetButtonAttackEnable(1);  // the chain timer stands still
    QuestBattle& b = startTapPhase(tuning);
    placeBall(1, 300, 600);
    frames(1);
    tap(300, 600);
    frames(1);
    ASSERT_EQ(b.tapCombat.chainRun().rengekiCount, 1);
    // The order of the waits matters: the counter attack has to begin before its end can be
    // awaited, and the chain count is read only once the attack is over.
    ASSERT_GT(framesUntil([&] { return b.turn.counterAttack; }, 5 * kFramesPerSecond), 0);
    EXPECT_EQ(b.results.counterAttackCount, 1);
    EXPECT_TRUE(b.turn.attackActive) << "the party attacks";
    ASSERT_GT(framesUntil([&] { return !b.turn.attackActive; }, 5 * kFramesPerSecond), 0);
    EXPECT_EQ(b.tapCombat.chainRun().rengekiCount, 0) << "the attack spent the chains";
    EXPECT_GT(framesUntil([&] { return !inTapPhase(); }, 5 * kFramesPerSecond), 0) << "the phase closes after it";
}

}  // namespace
}  // namespace tapcombat_test
