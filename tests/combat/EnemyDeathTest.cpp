// Enemy death and its drops: an enemy whose hit points run out dies once and
// grants its drop once; a mini-boss drops no enemy drop; the last enemy's
// death clears the stage with the party's coins, experience and drop, and the
// next stage starts with its own party.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CombatFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "host/HostChannel.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kDropTag = 489;
constexpr float kLabelY = 400;

// The drop records: (drop id, category) in order.
std::vector<std::pair<std::string, std::string>> dropsOf(const QuestBattle& battle) {
    std::vector<std::pair<std::string, std::string>> found;
    for (engine::Ref* object : *battle.drops) {
        // The cast is unchecked: the list must hold dictionaries in which both keys are strings.
        const auto* drop = static_cast<const engine::Dictionary*>(object);
        found.emplace_back(drop->stringForKey("drop_id")->getText(), drop->stringForKey("drop_category_id")->getText());
    }
    return found;
}

class EnemyDeathTest : public CombatTest {
protected:
    // The damage is fixed, so defence and element do not matter, and 100000 is far above the hit
    // points of the enemies here.
    void kill(EnemyStates* target) { battle->atkEnemyDmg(target, 1, 100000, kLabelY, true, false, false); }
};

TEST_F(EnemyDeathTest, AnEnemyGrantsItsDropOnceAndTheLastOneClearsTheStage) {
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 500, 0, ""}, {partyEnemyId(3, 2), 500, 0, ""}},
                                    ",\"drop_category_id\":1,\"drop_id\":3001"
                                    ",\"enemydrop_0_category_id\":2,\"enemydrop_0_id\":4101"
                                    ",\"enemydrop_1_category_id\":0,\"enemydrop_1_id\":10200000"}});
    EnemyStates* first = enemy(0);
    EnemyStates* second = enemy(1);

    kill(first);
    EXPECT_TRUE(first->dead);
    // Judging a dead enemy again still answers true, but must not grant the drop a second time;
    // the list is checked below.
    EXPECT_TRUE(b.judgeEnemyDeath(first, false)) << "still dead";
    // Zero hit points on an enemy already marked dead must not count as a new death.
    first->hp = 0;
    EXPECT_TRUE(b.judgeEnemyDeath(first, false));
    using Drops = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(dropsOf(b), (Drops{{"4101", "2"}})) << "granted once";
    EXPECT_NE(b.getChildByTag(kDropTag), nullptr) << "the drop falls";
    // The second enemy is alive, so the stage neither ends nor moves on.
    EXPECT_FALSE(b.judgeEnemyAllDeath());
    EXPECT_EQ(b.stage.stageIndex, 0);

    kill(second);
    EXPECT_EQ(b.stage.lastEnemy, second);
    EXPECT_TRUE(b.judgeEnemyAllDeath());
    // Three drops are recorded by now, but just one of them raises the avatar count, which is
    // shown with two digits.
    EXPECT_EQ(b.results.avatarCount, 1);
    EXPECT_EQ(b.hud.avatarCount->getString(), "01");
    // Enemy drops stand in the order of the deaths, and the party's own drop comes last.
    EXPECT_EQ(dropsOf(b), (Drops{{"4101", "2"}, {"10200000", "0"}, {"3001", "1"}})) << "then the party's drop";
    EXPECT_EQ(b.stage.stageIndex, 1) << "the stage is cleared";
    // 70 is the `have_coin` the fixture gives each party; for the coin drop, the drop id 3001 is
    // itself the amount.
    EXPECT_EQ(b.results.coinTotal, 70 + 3001) << "the party's coins and its coin drop";
    // The fixture's `have_exp` for a single party.
    EXPECT_EQ(b.results.expTotal, 40);
    EXPECT_NE(b.phase.battlePhase, phase::kTapPhase);
}

TEST_F(EnemyDeathTest, AMiniBossDropsNoEnemyDropAndIsNotTheLastKilled) {
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 500, 0, ""}}, ""}});
    // The mini-boss is launched directly below, so the count is set by hand for its death to bring
    // down to 0.
    b.phase.miniBossesLeft = 1;
    auto* miniBoss = static_cast<EnemyStates*>(
        b.ballLauncher.EnemyBallLaunch(4, 1, 0.5f, 1, nullptr, 0, 3, 300, 10, 0, 20));
    ASSERT_NE(miniBoss, nullptr);
    // It is given a valid drop, so an empty list afterwards shows that the drop was skipped, not
    // that there was none.
    miniBoss->dropCategoryId = 2;
    miniBoss->dropId = 4101;
    // Death takes the mini-boss out of the field's lists; this reference keeps it alive for the
    // checks that follow.
    engine::RefPtr<EnemyStates> held = miniBoss;
    // Remembered so that the test can tell that this death leaves the last killed enemy as it was.
    EnemyStates* lastBefore = b.stage.lastEnemy.get();

    kill(miniBoss);
    EXPECT_TRUE(miniBoss->dead);
    EXPECT_TRUE(b.drops->empty());
    EXPECT_EQ(b.stage.lastEnemy, lastBefore);
    EXPECT_FALSE(b.tapCombat.balls().containsObject(miniBoss)) << "it leaves the field";
    EXPECT_FALSE(b.tapCombat.miniBosses().containsObject(miniBoss));
    EXPECT_EQ(b.phase.miniBossesLeft, 0);
}

TEST_F(EnemyDeathTest, AClearedStageMovesOnToTheNextParty) {
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 500, 0, ""}}, ""},
                                   {{{partyEnemyId(4, 3), 800, 0, ""}}, ""}});
    completeChain(1);
    // The helper gives -1 on a timeout and at least 1 otherwise, so > 0 means that the stage was
    // cleared in time.
    ASSERT_GT(framesUntil([&] { return b.stage.stageIndex == 1; }, 600), 0) << "the attack kills the only enemy";
    EXPECT_GT(b.results.totalDamage.get(), 0u);
    // The index moves on before the next party can be fought, so the checks on the new enemy wait
    // for the tap phase.
    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase == phase::kTapPhase; }, 1200), 0);
    const std::vector<std::string> log = quest_test::hostMessages(host::command::kBattleLogAppend);
    // The count covers the log since the battle began: two lines, as many as the stages reached so
    // far.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("[NextStage]"); }),
              2);
    ASSERT_EQ(b.enemies->count(), 1u);
    EXPECT_EQ(enemy(0)->element, 4) << "the second party's enemy";
    EXPECT_FALSE(enemy(0)->dead);
    // The number counts from 1 and the index from 0, so index 1 is stage 2.
    EXPECT_EQ(b.stage.stageNo, 2);
}

}  // namespace
}  // namespace combat_test
