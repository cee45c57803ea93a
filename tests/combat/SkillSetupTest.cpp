// Skills at set-up: member skills from the skill table, passive skills of the
// leader, the type-3 members and the supporting character in their store
// columns, awakening skills from the friend party's "nt_skill" records that
// stack in the awakening column, and the triggered passive skills that the
// set-up only arms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemberSkillFixture.h"
#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

class SkillSetupTest : public MemberSkillTest {
protected:
    // Rates above 1 raise the attack and 1 leaves it as it is, so each skill's text can be found
    // again as a number in its store column. The timing stays at its default, which applies the
    // skill at set-up.
    static SkillPlan passiveRate(int slot, std::string value, int targetAttr = 6) {
        SkillPlan plan;
        plan.slot = slot;
        plan.type = 2;
        plan.target = 0;
        plan.targetAttr = targetAttr;
        plan.effect = 2;  // the party's attack rate
        plan.value = std::move(value);
        return plan;
    }
    // Element 3 by default, unlike the leader's 1, so these members stay apart from the leader in
    // tests that read element 1.
    static MemberPlan memberOfKind(int kind, int element = 3) {
        MemberPlan member;
        member.kind = kind;
        member.element = element;
        return member;
    }
    // The column entries of the party's attack rate 2 for element 1.
    std::vector<float> rateColumns() const {
        // Indexed by side, then element, then column: 0 for the leader, 1 to 3 for type-3 members,
        // 4 for the supporting character, 5 for awakening skills. An unused column holds 1.
        const auto& row = battle->skillStore.attackRate2[skill_store::kPartySide][1];
        return {row.begin(), row.end()};
    }
    std::vector<SkillData*> passives() const {
        std::vector<SkillData*> skills;
        // Keeps the order in which the skills were attached, which the column checks below rely
        // on.
        for (engine::Ref* object : *battle->passiveSkills) skills.push_back(static_cast<SkillData*>(object));
        return skills;
    }
};

TEST_F(SkillSetupTest, AMemberSkillTakesItsRecordsTextsColumnAndChargeRate) {
    addParty();
    SkillPlan plan;
    plan.recast = "4";
    plan.targetAttr = 0;
    plan.effect = 19;
    plan.value = "250";
    plan.name = "雷撃";
    addSkill(plan);
    start();

    SkillData* skill = memberSkillOf(0);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(battle->memberSkills->count(), 1u);
    EXPECT_EQ(battle->memberSkills->at<SkillData>(0), skill);
    EXPECT_EQ(skill->getSkillName(), "雷撃");
    EXPECT_EQ(skill->getSkillText(), "雷撃の説明");
    // A member skill goes to column 3 even though its owner is the leader, whose passive skill
    // would take column 0.
    EXPECT_EQ(skill->column, 3);
    EXPECT_FLOAT_EQ(skill->chargeRate, 25) << "100 / 4 s";
    EXPECT_EQ(skill->target_attr, 1) << "0 becomes the owner's element";
    EXPECT_EQ(skill->owner, member(0));
    EXPECT_EQ(skill->effect, 19);
    EXPECT_FLOAT_EQ(skill->value, 250);
    EXPECT_FALSE(skill->active) << "a member skill waits for its use";
    EXPECT_TRUE(battle->passiveSkills->empty());
}

TEST_F(SkillSetupTest, PassiveSkillsTakeTheColumnsOfTheirOwnersKinds) {
    addParty({MemberPlan{}, memberOfKind(3), memberOfKind(3), memberOfKind(4)});
    addSkill(passiveRate(0, "1.5"));
    addSkill(passiveRate(1, "1.1"));
    addSkill(passiveRate(2, "1.2"));
    // The third type-3 skill, so it lands in column 3 although its owner already holds column 1.
    // The next record, 1.4, is the fourth, goes to the same column and replaces 1.3; that is why
    // 1.3 is missing from the result.
    addSkill(passiveRate(1, "1.3"));
    addSkill(passiveRate(2, "1.4"));
    addSkill(passiveRate(3, "1.6"));
    start();

    // Type 3: columns 1 and 2 for the first two such skills, 3 for every further one.
    EXPECT_EQ(rateColumns(), (std::vector<float>{1.5f, 1.1f, 1.2f, 1.4f, 1.6f, 1}));
    std::vector<int> columns;
    for (SkillData* skill : passives()) {
        columns.push_back(skill->column);
        EXPECT_TRUE(skill->active) << "an immediate passive skill runs for the battle";
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 3, 4}));
    EXPECT_EQ(member(1)->passiveSkill->column, 3) << "the last one attached is the member's";
    EXPECT_EQ(battle->partyMembers->count(), 3u) << "the supporting character leaves the party";
    // The supporting character is found among the hidden members after set-up, still holding its
    // skill.
    EXPECT_EQ(battle->hiddenMembers->at<CharaSprite>(0)->passiveSkill->column, 4);
}

TEST_F(SkillSetupTest, PassiveSkillsOfSmallAndType2MembersAndOfNoMemberAreIgnored) {
    addParty({MemberPlan{}, memberOfKind(0), memberOfKind(2)});
    addSkill(passiveRate(1, "2"));
    addSkill(passiveRate(2, "2"));
    // The party has slots 0 to 2, so slot 3 and slot -1 below name nobody.
    addSkill(passiveRate(3, "2"));
    addSkill(passiveRate(-1, "2"));
    start();
    EXPECT_TRUE(battle->passiveSkills->empty());
    EXPECT_EQ(rateColumns(), std::vector<float>(6, 1));
    EXPECT_EQ(chainAttackDamage(), 1000);
}

TEST_F(SkillSetupTest, APassiveSkillOfElement0ActsOnTheOwnersElementOnly) {
    addParty();
    addSkill(passiveRate(0, "2", 0));
    start();
    EXPECT_EQ(battle->skillStore.attackRate2[skill_store::kPartySide][1][0], 2);
    // Element 3 is the control: its rate stays 1, while the owner's element 1 gets 2.
    EXPECT_EQ(battle->skillStore.attackRate2[skill_store::kPartySide][3][0], 1);
    EXPECT_EQ(chainAttackDamage(), 2000);
}

TEST_F(SkillSetupTest, AwakeningSkillsStackInTheirOwnColumnUntilAnEmptyRecord) {
    MemberPlan leader;
    // Five records in a row: 1.5 counts, the one without "value2" is passed over, 1.5 counts, the
    // empty one ends the reading, and the 5 behind it is never reached.
    leader.awakening = "[" + awakeningRecord(2, 1.5) + "," +
                       // Without "value2" the record makes no skill; the next one still counts.
                       R"({"timing":0,"target":0,"target_attr":6,"effect":2,"value":9,"time_value":-1},)" +
                       awakeningRecord(2, 1.5) + ",{}," + awakeningRecord(2, 5) + "]";
    addParty({leader});
    start();

    ASSERT_NE(member(0)->awakeningSkills, nullptr);
    EXPECT_EQ(member(0)->awakeningSkills->count(), 2u) << "an empty record ends the list";
    for (SkillData* skill : passives()) {
        EXPECT_EQ(skill->column, 5);
        EXPECT_EQ(skill->getSkillName(), "覚醒");
        EXPECT_EQ(skill->getSkillText(), "覚醒スキル");
        EXPECT_EQ(skill->owner, member(0));
    }
    // Each record adds what its rate has above 1, so two of 1.5 make 2; multiplying them would
    // give 2.25.
    EXPECT_FLOAT_EQ(battle->skillStore.attackRate2[skill_store::kPartySide][1][5], 2) << "1 + 0.5 + 0.5";
    EXPECT_EQ(chainAttackDamage(), 2000);
}

TEST_F(SkillSetupTest, ATriggeredPassiveSkillIsOnlyArmedAtSetUpAndActsOnEveryTrigger) {
    addParty();
    SkillPlan onDamage = passiveRate(0, "2");
    onDamage.timing = 3;
    addSkill(onDamage);
    start();

    ASSERT_EQ(passives().size(), 1u);
    EXPECT_TRUE(passives()[0]->active) << "armed";
    // The skill counts as active from set-up on, so that flag alone does not tell whether its rate
    // is in force; the store column does.
    EXPECT_EQ(rateColumns()[0], 1) << "nothing written at set-up";
    EXPECT_EQ(chainAttackDamage(), 1000);
    // The size of the hit does not matter, any damage is the trigger. The same chain attack before
    // and after it deals 1000, then 2000.
    hitParty(1, 10);
    EXPECT_EQ(rateColumns()[0], 2) << "the hit fired it";
    EXPECT_EQ(chainAttackDamage(), 2000);
}

TEST_F(SkillSetupTest, SkillsOfEveryKindComeFromOneSkillTable) {
    MemberPlan leader;
    leader.awakening = "[" + awakeningRecord(9, 1.2, 1, 0, 0, 1) + "]";
    addParty({leader, memberOfKind(3)});
    SkillPlan first;
    first.effect = 25;
    addSkill(first);
    SkillPlan second = first;
    second.slot = 1;
    addSkill(second);
    addSkill(passiveRate(0, "1.5"));
    // Type 3 is no known kind of skill. Its record makes neither a member skill nor a passive one,
    // as the two counts of 2 below show.
    SkillPlan unknownType = first;
    unknownType.type = 3;
    addSkill(unknownType);
    start();

    ASSERT_EQ(battle->memberSkills->count(), 2u);
    EXPECT_EQ(battle->memberSkills->at<SkillData>(0)->owner, member(0)) << "in record order";
    EXPECT_EQ(battle->memberSkills->at<SkillData>(1)->owner, member(1));
    ASSERT_EQ(passives().size(), 2u) << "the leader's passive, then its awakening skill";
    EXPECT_EQ(passives()[0]->column, 0);
    EXPECT_EQ(passives()[1]->column, 5);
    // 1000 times 1.2 for the leader and an unchanged 1000 for the other member make 2200; a rate
    // for the whole party would give 2400.
    EXPECT_FLOAT_EQ(partyHpMax(), 1200 + 1000) << "the awakening skill raised the leader's HP";
}

}  // namespace
}  // namespace combat_test
