// A member's skill gauge: it charges at the skill's rate times the charge
// multipliers, stores one use when full, and stands still while the skill
// runs, its charge is stopped or a use is stored.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

class SkillGaugeTest : public CombatTest {
protected:
    // The leader with a member skill that fills in 10 s.
    CharaSprite& leaderWithSkill() {
        // The battle has to start first, since it creates the party that member(0) reads.
        startAgainst({{{{partyEnemyId(2, 1), 1000, 0, ""}}, ""}});
        CharaSprite& leader = *member(0);
        skill = SkillData::create();
        // Percent per second: 10 fills the gauge from 0 to 100 in 10 s.
        skill->chargeRate = 10;
        leader.memberSkill = skill.get();
        return leader;
    }
    // A reference held by the fixture, so the skill stays alive and can be switched by the tests
    // whatever the leader's own member points to.
    engine::RefPtr<SkillData> skill;
};

TEST_F(SkillGaugeTest, AFullGaugeStoresOneUse) {
    CharaSprite& leader = leaderWithSkill();
    const float iconHeight = leader.getIcon()->getContentSize().height;
    // 2.5 s times 10 gives 25 percent, and the bar is scaled to that share of the icon's height.
    leader.chargeSkillPower(2.5f);
    EXPECT_FLOAT_EQ(leader.skillGauge, 25);
    EXPECT_FLOAT_EQ(leader.gaugeBar->getScaleY(), 0.25f * iconHeight);

    // 99 plus 0.5 s times 10 makes 104; the 4 above full are dropped and not carried into the next
    // round.
    leader.skillGauge = 99;
    leader.chargeSkillPower(0.5f);
    EXPECT_EQ(leader.skillCount, 1);
    EXPECT_EQ(leader.skillGauge, 0) << "the gauge starts again";
    EXPECT_FLOAT_EQ(leader.gaugeBar->getScaleY(), iconHeight) << "a stored use shows a full bar";
    EXPECT_TRUE(leader.skillReadyMark->isVisible());
    leader.chargeSkillPower(5);
    EXPECT_EQ(leader.skillGauge, 0) << "one use at most";
}

TEST_F(SkillGaugeTest, ChargingByPercentKeepsTheGaugeFull) {
    CharaSprite& leader = leaderWithSkill();
    leader.skillGauge = 99;
    // The argument is added as percent, without the charge rate: 99 + 5 is cut to 100. Unlike
    // chargeSkillPower, this way of filling does not set the gauge back to 0.
    leader.chargeSkillPower_pst(5);
    EXPECT_EQ(leader.skillCount, 1);
    EXPECT_EQ(leader.skillGauge, 100);
}

TEST_F(SkillGaugeTest, TheGaugeStandsStillWhileTheSkillRunsOrItsChargeIsStopped) {
    CharaSprite& leader = leaderWithSkill();
    // 1 s times 10 times 2 gives 20, the level that has to hold through the rest of the test.
    leader.setSkillChargeXi(2, 2);
    leader.chargeSkillPower(1);
    EXPECT_FLOAT_EQ(leader.skillGauge, 20) << "a charge multiplier of 2";
    skill->active = true;
    leader.chargeSkillPower(1);
    EXPECT_FLOAT_EQ(leader.skillGauge, 20);
    // Each block is lifted before the next is set, so a gauge that stands still has one cause at a
    // time.
    skill->active = false;
    leader.setMemberskillChargeDisable(true);
    leader.chargeSkillPower_pst(50);
    EXPECT_FLOAT_EQ(leader.skillGauge, 20);
    leader.setMemberskillChargeDisable(false);
    leader.memberSkill = nullptr;
    leader.chargeSkillPower(1);
    EXPECT_FLOAT_EQ(leader.skillGauge, 20) << "no member skill, no charge";
}

TEST_F(SkillGaugeTest, ARunningSkillBlinksUntilItEnds) {
    CharaSprite& leader = leaderWithSkill();
    leader.startSkillFlash();
    EXPECT_TRUE(leader.skillLight->isVisible());
    EXPECT_FALSE(leader.skillReadyMark->isVisible());
    frames(3);
    EXPECT_LT(leader.skillLight->getOpacity(), 255);
    leader.endSkillFlash();
    // A frame after the end shows that the blinking does not go on and that the light is back at
    // full opacity, although hidden.
    frames(1);
    EXPECT_EQ(leader.skillLight->getOpacity(), 255);
    EXPECT_FALSE(leader.skillLight->isVisible()) << "no use is stored";
    EXPECT_EQ(leader.gaugeBar->getOpacity(), 60);
}

}  // namespace
}  // namespace combat_test
