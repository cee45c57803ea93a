// The finishing blow of a boss stage: when the attack is foreseen to kill the
// boss, time runs slow as the balls come near their targets; the attack's end
// restores the time and the music, also when the boss lived through it.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

// A boss (type 1) of element 2 and an enemy of the leader's element 1.
constexpr int kBossId = 102001;

class FinishingBlowTest : public CombatTest {};

TEST_F(FinishingBlowTest, AForeseenKillSlowsTheTimeUntilTheAttackEnds) {
    QuestBattle& b = startAgainst({{{{kBossId, 800, 0, ""}, {partyEnemyId(1, 2), 100000, 0, ""}}, ""}});
    ASSERT_TRUE(b.onBossStage());
    completeChain(1);
    ASSERT_GT(framesUntil([&] { return b.attack.finisher; }, 600), 0) << "1000 foreseen against the boss's 800";
    ASSERT_GT(framesUntil([&] { return b.turn.speedChangeActive; }, 600), 0);
    EXPECT_FLOAT_EQ(b.turn.speedChangeFactor, 0.07f);
    EXPECT_FALSE(b.attack.finisher) << "the slow motion runs once";
    EXPECT_FALSE(b.turn.finisherDone);

    // The ball went to the enemy of its own element: the boss lives on.
    ASSERT_GT(framesUntil([&] { return !b.turn.attackActive; }, 6000), 0);
    EXPECT_GT(enemy(0)->hp, 0);
    EXPECT_FALSE(b.turn.speedChangeActive) << "time runs at its pace again";
    EXPECT_TRUE(b.turn.finisherDone);
    EXPECT_FALSE(b.attack.finisherMusicPaused) << "the music plays again";
}

TEST_F(FinishingBlowTest, NoSlowMotionWhenTheBossOutlastsTheForecast) {
    QuestBattle& b = startAgainst({{{{kBossId, 5000, 0, ""}}, ""}});
    completeChain(1);
    ASSERT_GT(runAttackToItsEnd(), 0);
    EXPECT_FALSE(b.turn.finisherDone);
    EXPECT_EQ(enemy(0)->hp, 5000 - 1000);
}

}  // namespace
}  // namespace combat_test
