// An enemy's boss skill as its record gives it, and the gauge start at creation.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "EnemyPartyFixture.h"
#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "engine/base/Ref.h"
#include "quest/QuestBattle.h"

namespace quest_test {
namespace {

using EnemyPartySkillTest = EnemyPartyTest;

// The required keys of a skill object; `overrides` come after and win.
std::string skillJson(const std::string& overrides) {
    // The text begins with a comma so that it can be appended to an enemy record as `extra`, and
    // `overrides` has to begin with one too. An override repeats a key already present:
    // ",\"count\":-1" leaves two "count" members, and the later value is the one read.
    return ",\"skill\":{\"target_type\":3,\"target_attr\":6,\"count\":1,\"start_timing\":0,\"kick_timing\":0"
           ",\"effect\":2,\"kick_effect_type\":1,\"kick_time_value\":4.5,\"time_value\":-1,\"value\":0.5"
           ",\"value2\":2" +
           overrides + "}";
}

TEST_F(EnemyPartySkillTest, SkillRecordIsReadAndItsGaugeStartsAtCreation) {
    addEnemy(kEnemyX, 100,
             skillJson(",\"skill_text\":\"怒り\",\"skill_text_enable\":1,\"start_effect_type\":1,\"remain_type\":2"));
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":15");
    addStage({kFirstPartyId});
    QuestBattle& battle = startFirstStage();

    // Slots of 0 build nothing, so kEnemyX is the first entry although it sits in the middle slot.
    // `at` throws if no enemy was built, which fails the test instead of reading past the end.
    EnemyStates* enemy = enemiesOf(battle).at(0);
    ASSERT_TRUE(enemy->bossSkill);
    const BossSkillData& skill = *enemy->bossSkill;
    // The skill points back to the enemy that carries it.
    EXPECT_EQ(skill.owner, enemy);
    EXPECT_EQ(skill.targetType, 3);
    EXPECT_EQ(skill.targetAttr, 6);
    EXPECT_EQ(skill.count, 1);
    EXPECT_EQ(skill.effect, 2);
    EXPECT_EQ(skill.kickEffectType, 1);
    EXPECT_FLOAT_EQ(skill.kickTimeValue, 4.5f);
    EXPECT_FLOAT_EQ(skill.timeValue, -1);
    EXPECT_FLOAT_EQ(skill.value, 0.5f);
    EXPECT_FLOAT_EQ(skill.value2, 2);
    EXPECT_EQ(skill.skillText, "怒り");
    EXPECT_TRUE(skill.skillTextEnable);
    EXPECT_EQ(skill.startEffectType, 1);
    EXPECT_EQ(skill.remainType, 2);
    EXPECT_FALSE(skill.skillDisabled);
    // Kicked by the creation: charging from 0, not yet active (it needs 4.5 s).
    EXPECT_TRUE(skill.skillCharging);
    // The charge is exactly 0 because startFirstStage() stops once the party is built, before any
    // charge time has been added.
    EXPECT_EQ(skill.chargeTime, 0);
    EXPECT_FALSE(skill.skillActive);
}

// One "skill" member and the state expected right after creation. The last three flags mean
// nothing when `hasSkill` is false, as the test returns before reading them.
struct SkillCase {
    const char* name;
    std::string skill;  // the enemy record's "skill" member, empty for none
    bool hasSkill;
    bool disabled;
    bool charging;
    bool active;
};

void PrintTo(const SkillCase& c, std::ostream* out) { *out << c.name; }

class EnemyPartySkillStartTest : public EnemyPartyTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(EnemyPartySkillStartTest, CreationStartsTheSkillsItKicks) {
    const SkillCase& c = GetParam();
    addEnemy(kEnemyX, 100, c.skill);
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":15");
    addStage({kFirstPartyId});
    QuestBattle& battle = startFirstStage();

    EnemyStates* enemy = enemiesOf(battle).at(0);
    // Must stop the test on a mismatch: the lines below dereference the skill.
    ASSERT_EQ(static_cast<bool>(enemy->bossSkill), c.hasSkill);
    if (!c.hasSkill) return;
    EXPECT_EQ(enemy->bossSkill->skillDisabled, c.disabled);
    EXPECT_EQ(enemy->bossSkill->skillCharging, c.charging);
    EXPECT_EQ(enemy->bossSkill->skillActive, c.active);
}

// A count of -1 is unlimited, while 0 and anything below -1 are used up and disable the skill,
// even one with no kick time. With a kick time of 0 the skill is active at creation and its
// charging flag stays set; a later start timing holds back the activation only. An empty object
// still makes a skill, but its count reads as 0, so it is disabled. A "skill" that is a string
// makes none.
INSTANTIATE_TEST_SUITE_P(
    Skills, EnemyPartySkillStartTest,
    ::testing::Values(SkillCase{"NoSkill", "", false, false, false, false},
                      SkillCase{"SkillThatIsNotAnObject", ",\"skill\":\"5\"", false, false, false, false},
                      SkillCase{"InstantSkillIsActiveAtOnce", skillJson(",\"kick_time_value\":0"), true, false, true,
                                true},
                      SkillCase{"InstantSkillFiringLaterOnlyCharges",
                                skillJson(",\"kick_time_value\":0,\"start_timing\":3"), true, false, true, false},
                      SkillCase{"SkillKickedByAHitWaits", skillJson(",\"kick_timing\":3"), true, false, false, false},
                      SkillCase{"UnlimitedSkill", skillJson(",\"count\":-1"), true, false, true, false},
                      SkillCase{"UsedUpSkillNeverStarts", skillJson(",\"count\":0,\"kick_time_value\":0"), true, true,
                                false, false},
                      SkillCase{"NegativeCountIsUsedUp", skillJson(",\"count\":-2"), true, true, false, false},
                      SkillCase{"EmptySkillObjectReadsAsZeros", ",\"skill\":{}", true, true, false, false}),
    [](const ::testing::TestParamInfo<SkillCase>& info) { return info.param.name; });

TEST(EnemyStatesAttack, RatesMultiplyAndAddendsAddWithinTheIntRange) {
    // The enemy has no parent node here, so the RefPtr is what holds it for the length of the
    // test.
    engine::RefPtr<EnemyStates> enemy = EnemyStates::create();
    enemy->turnAp = 100;
    enemy->def = 40;
    EXPECT_EQ(enemy->getTurnAp(), 100);
    EXPECT_EQ(enemy->getDef(), 40);

    // Untouched rates count as 1 and untouched addends as 0, so entries that are not set leave the
    // base value alone, as the two checks above show.
    enemy->attackRates[0] = 1.5f;
    enemy->attackRates[2] = 2;
    enemy->attackAdds[1] = 7;
    enemy->defenceRates[1] = 0.5f;
    enemy->defenceAdds[0] = -3;
    enemy->defenceAdds[2] = -10;
    // Rates apply to the base first, addends after: 100 * 1.5 * 2 = 300, plus 7 is 307. Defence is
    // 40 * 0.5 = 20, less 3 and 10 is 7.
    EXPECT_EQ(enemy->getTurnAp(), 307);
    EXPECT_EQ(enemy->getDef(), 7);

    // The rates from above still hold, so the product alone is three times INT_MAX. The result is
    // held at INT_MAX and does not wrap to a negative attack.
    enemy->turnAp = INT_MAX;
    enemy->attackAdds[0] = INT_MAX;
    EXPECT_EQ(enemy->getTurnAp(), INT_MAX);

    // Clears the rates and addends of both attack and defence, so the getters return the plain
    // base values again.
    enemy->initBossSkill();
    enemy->turnAp = 100;
    enemy->def = 40;
    EXPECT_EQ(enemy->getTurnAp(), 100);
    EXPECT_EQ(enemy->getDef(), 40);
}

}  // namespace
}  // namespace quest_test
