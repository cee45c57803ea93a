// Battle events fire the passive skills bound to them: the party's attack
// (1), the enemy turn (2), a hit taken (3), damage dealt (4), a ball broken
// by a tap (5) and a tap (8), each only for the elements the skill targets.
// The skill here is an awakening skill that lengthens member skills by 1 s
// each time it fires (awakening skills add up).
#include <gtest/gtest.h>

#include <ostream>

#include "MemberSkillFixture.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

struct TriggerCase {
    const char* name;
    int timing;
    int targetAttr;
    void (*event)(MemberSkillTest&);
    // Times the skill fires.
    int fired;
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }

void attack(MemberSkillTest& t) { t.chainAttackDamage(); }
void enemyTurn(MemberSkillTest& t) { t.enemyTurnDamage(); }
void hitOfElement1(MemberSkillTest& t) { t.hitParty(1, 10); }
void breakBall(MemberSkillTest& t) {
    t.placeBall(2, 320, 600);
    t.frames(1);
    t.tap(320, 600);
    t.frames(2);
}
void tapNothing(MemberSkillTest& t) {
    t.tap(320, 600);
    t.frames(2);
}

const TriggerCase kTriggers[] = {
    {"AttackStart", 1, 6, attack, 1},
    {"EnemyTurn", 2, 6, enemyTurn, 1},
    {"HitTaken", 3, 6, hitOfElement1, 1},
    {"HitTakenOfAnotherElement", 3, 2, hitOfElement1, 0},
    // The leader's attack lands as one ball; its twin deals nothing.
    {"DamageDealtToAnEnemyOfElement2", 4, 2, attack, 1},
    {"BallBroken", 5, 2, breakBall, 1},
    {"BallOfAnotherElementBroken", 5, 4, breakBall, 0},
    {"Tap", 8, 6, tapNothing, 1},
    {"NoEventOfItsTiming", 6, 6, attack, 0},
};

class SkillTriggerTest : public MemberSkillTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(SkillTriggerTest, FiresTheBoundPassiveSkills) {
    const TriggerCase& c = GetParam();
    MemberPlan leader;
    leader.awakening = "[" + awakeningRecord(29, 1, 1, c.timing, 0, c.targetAttr) + "]";
    addParty({leader});
    QuestBattle& b = start(1000000, 0, 1);
    ASSERT_EQ(b.passiveSkills->count(), 1u);
    EXPECT_EQ(b.skillStore.skillTimeExtensionSum, 0) << "armed at set-up, not fired";
    c.event(*this);
    EXPECT_EQ(b.skillStore.skillTimeExtensionSum, c.fired);
}

INSTANTIATE_TEST_SUITE_P(Events, SkillTriggerTest, testing::ValuesIn(kTriggers),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace combat_test
