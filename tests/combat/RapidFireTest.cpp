// Rapid fire: the volley's damage is worked out at the launch (defence off,
// no poison bonus) and shared out among its shots, which fly from the bottom
// of the screen and deal their share as they reach the enemy.
#include <gtest/gtest.h>

#include <vector>

#include "CombatFixture.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace combat_test {
namespace {

std::vector<float> volleyShares(const QuestBattle& battle) {
    std::vector<float> shares;
    for (engine::Ref* object : battle.tapCombat.balls()) {
        const auto* ball = static_cast<const BallSprite*>(object);
        if (ball->balkanShot) shares.push_back(ball->damage);
    }
    return shares;
}

struct VolleyCase {
    const char* name;
    int power;
    std::vector<float> shares;
};

// Against defence 100.
const std::vector<VolleyCase> kVolleys = {
    {"OddDamageSharesOutTwoHalvesAndOne", 107, {3, 3, 1}},
    {"EvenDamageSharesOutTwoHalves", 110, {5, 5}},
    {"DamageOfOneIsOneShot", 101, {1}},
    {"NoDamageIsOneShotOfNothing", 50, {0}},
};

class RapidFireTest : public CombatTest {};

TEST_F(RapidFireTest, AVolleySharesOutItsDamageAndItsShotsDealIt) {
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 100000, 100, ""}}, ""}});
    EnemyStates* target = enemy(0);
    double hp = target->hp;
    for (const VolleyCase& c : kVolleys) {
        SCOPED_TRACE(c.name);
        b.launchBalkan(c.power, target);
        EXPECT_EQ(volleyShares(b), c.shares);
        for (engine::Ref* object : b.tapCombat.balls()) {
            const auto* shot = static_cast<const BallSprite*>(object);
            if (!shot->balkanShot) continue;
            EXPECT_EQ(shot->getPositionX(), 320);
            EXPECT_GT(shot->velocity.y, 0) << "it flies up at the enemy";
            EXPECT_EQ(shot->ballElement, 1) << "the leader's element";
        }
        ASSERT_GT(framesUntil([&] { return volleyShares(b).empty(); }, 120), 0);
        float dealt = 0;
        for (float share : c.shares) dealt += share;
        EXPECT_EQ(target->hp, hp - dealt);
        hp = target->hp;
    }
}

TEST_F(RapidFireTest, TheRapidFireRatesScaleTheDamage) {
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 100000, 100, ""}}, ""}});
    b.skillStore.balkanDamageRate[4] = 2;
    b.launchBalkan(107, enemy(0));
    EXPECT_EQ(volleyShares(b), (std::vector<float>{57, 57})) << "214 less the defence";
}

}  // namespace
}  // namespace combat_test
