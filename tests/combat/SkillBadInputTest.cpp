// Skill records the host gets wrong: records that make no skill or are
// ignored, effect kinds that do nothing, the error dialogs 301 and 303 with
// the battle going on, and values that would otherwise turn a rate the
// battle divides by, or a hit point maximum, negative. Nothing crashes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "MemberSkillFixture.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/SkillData.h"
#include "quest/QuestBattle.h"
#include "tapcombat/ShieldSprites.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;
// Both records carry this id, which ties the detail to its skill; a detail with another id, such
// as 951, leaves the skill without one.
constexpr int kSkillId = 950;

// A member skill of the leader: direct damage of 500 (effect 19).
HostStringArray skillRecord() { return {"0", std::to_string(kSkillId), "名前", "説明", "1", "0.1"}; }
// The elements the cases below change are 0 the skill id, 1 the timing, 4 the effect, 5 the value,
// 6 the second value and 7 the time value.
HostStringArray detailRecord() { return {std::to_string(kSkillId), "0", "4", "6", "19", "500", "1", "10"}; }

struct RecordCase {
    const char* name;
    HostStringArray skill;
    HostStringArray detail;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the case. It has to stay in the namespace of RecordCase for that.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

// Starts from a pair of good records and spoils a single element, so a case can only fail through
// that element. nullopt stands for a field the host left out, which is not the same as an empty
// text.
RecordCase withSkill(const char* name, size_t element, std::optional<std::string> text) {
    RecordCase c{name, skillRecord(), detailRecord()};
    c.skill[element] = std::move(text);
    return c;
}

RecordCase withDetail(const char* name, size_t element, std::optional<std::string> text) {
    RecordCase c{name, skillRecord(), detailRecord()};
    c.detail[element] = std::move(text);
    return c;
}

// Number readers of the standard library accept "nan" and "inf", so these have to be refused by a
// check of their own, and 1e40 is past the largest float, about 3.4e38. The short records lack the
// later elements altogether, so the length has to be checked before those are read.
const std::vector<RecordCase> kNoSkill = {
    withDetail("DetailWithoutValue2", 6, std::nullopt),
    withDetail("DetailWithoutTiming", 1, std::nullopt),
    withDetail("ValueThatIsNoNumber", 5, "abc"),
    withDetail("ValueNaN", 5, "nan"),
    withDetail("ValueInfinite", 5, "inf"),
    withDetail("ValueBeyondAFloat", 5, "1e40"),
    withDetail("EmptyTimeValue", 7, ""),
    withDetail("EffectThatIsNoNumber", 4, "x"),
    withDetail("DetailOfAnotherSkill", 0, "951"),
    {"ShortDetailRecord", skillRecord(), {std::to_string(kSkillId), "0", "4"}},
    withSkill("PartyIndexOutsideTheParty", 0, "3"),
    withSkill("NegativePartyIndex", 0, "-1"),
    withSkill("PartyIndexThatIsNoNumber", 0, "leader"),
    withSkill("TypeThatIsNoNumber", 4, "member"),
    withSkill("UnknownType", 4, "3"),
    {"ShortSkillRecord", {"0", std::to_string(kSkillId)}, detailRecord()},
};

class SkillRecordTest : public MemberSkillTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(SkillRecordTest, MakesNoSkillAndTheBattleGoesOn) {
    addParty();
    addRawSkill(GetParam().skill, GetParam().detail);
    QuestBattle& b = start();
    EXPECT_EQ(member(0)->memberSkill, nullptr);
    EXPECT_TRUE(b.memberSkills->empty());
    // A member without a skill can still be asked to use one; the call must do nothing and must
    // not count as a use in the results.
    b.skillUseAtChara(member(0));
    EXPECT_FALSE(b.results.memberSkillUsed());
    frames(kFramesPerSecond);
    EXPECT_EQ(member(0)->skillGauge, 0) << "nothing to charge";
    // 1000 is the plain attack with no skill in it, so the refused record has left no rate or
    // bonus behind.
    EXPECT_EQ(chainAttackDamage(), 1000);
}

INSTANTIATE_TEST_SUITE_P(BadRecords, SkillRecordTest, testing::ValuesIn(kNoSkill),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST_F(MemberSkillTest, TextNumbersAsTheHostWritesThemMakeASkill) {
    addParty();
    addRawSkill({"0.000000", std::to_string(kSkillId), "名前", "説明", "1.000000", " 0.5"},
                {std::to_string(kSkillId), "0", "4.000000", "6", "19.000000", "500.000000", "1", "10abc"});
    start();
    ASSERT_NE(memberSkillOf(0), nullptr);
    EXPECT_EQ(memberSkillOf(0)->effect, 19);
    // Reading stops at the first character that is no part of a number, so "10abc" counts as 10,
    // whereas "abc" has no number to begin with and makes no skill.
    EXPECT_FLOAT_EQ(memberSkillOf(0)->time_value, 10);
    // The leading space of " 0.5" is skipped, and the recast time gives 100 / 0.5 = 200.
    EXPECT_FLOAT_EQ(memberSkillOf(0)->chargeRate, 200);
}

class UnknownEffectTest : public MemberSkillTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnknownEffectTest, IsUsedButDoesNothing) {
    addParty();
    HostStringArray detail = detailRecord();
    detail[4] = GetParam();
    addRawSkill(skillRecord(), detail);
    QuestBattle& b = start();
    ASSERT_NE(memberSkillOf(0), nullptr);
    const double hp = enemy(0)->hp;
    // The use itself succeeds and is counted, because the effect number plays no part in whether a
    // skill may be used.
    ASSERT_TRUE(useSkill(0));
    EXPECT_TRUE(b.results.memberSkillUsed());
    EXPECT_FALSE(memberSkillOf(0)->active);
    frames(3);
    EXPECT_EQ(member(0)->skillLight->getOpacity(), 255) << "nothing runs, nothing blinks";
    EXPECT_EQ(enemy(0)->hp, hp);
    // The check and the finish are called directly, since a skill that never becomes active would
    // not reach them by itself; both have to pass over an effect they do not know.
    b.skillcheck_party(1, 6, 0);
    b.skillFinish(memberSkillOf(0));
    EXPECT_EQ(chainAttackDamage(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnknownEffectTest, testing::Values("50", "99", "-1", "2147483647"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out and skipped in the text: "-1" becomes
                             // EffectMinus1.
                             return std::string("Effect") + (info.param[0] == '-' ? "Minus" : "") +
                                    (info.param + (info.param[0] == '-' ? 1 : 0));
                         });

class SkillErrorTest : public MemberSkillTest {
protected:
    void addPassive(int effect, int target, const std::string& value) {
        SkillPlan plan;
        plan.type = 2;
        plan.target = target;
        plan.effect = effect;
        plan.value = value;
        addSkill(plan);
    }
    // Each error dialog reaches the host as a message named after its code, so the number of
    // messages is the number of dialogs shown.
    static size_t errorCount(int code) { return hostMessages("エラーコード" + std::to_string(code)).size(); }
};

TEST_F(SkillErrorTest, AnEnemyAttackRateAimedAtThePartyShows301AndStillApplies) {
    addParty();
    addPassive(1, 0, "2");
    start();
    EXPECT_EQ(errorCount(301), 1u);
    EXPECT_EQ(hostMessages("エラーコード301").front(), "エラーが発生しました。OKを押下してください。");
    // The dialog is only a report: the rate of 2 still doubles the attack of 1000.
    EXPECT_EQ(chainAttackDamage(), 2000);
}

TEST_F(SkillErrorTest, APartyAttackRateAimedAtTheEnemiesShows301AndStillApplies) {
    addParty();
    addPassive(2, 5, "2");
    start(1000000, 0, 1);
    EXPECT_EQ(errorCount(301), 1u);
    EXPECT_FLOAT_EQ(enemyTurnDamage(), 60);
}

TEST_F(SkillErrorTest, AShieldLaneOutsideTheLanesShows303AndSetsNoShield) {
    addParty();
    // 3 and -2 are proper numbers, so both make a skill and are turned down only when the lane is
    // looked up, with one dialog each. "nan" fails earlier, as the record is read, and adds none.
    addPassive(20, 0, "3");
    addPassive(20, 0, "-2");
    addPassive(20, 0, "nan");
    start();
    EXPECT_EQ(errorCount(303), 2u) << "\"nan\" makes no skill at all";
    EXPECT_FALSE(battle->shields->isVisible());
    // The full 100 arrives, so no shield stands in the way even unseen.
    EXPECT_FLOAT_EQ(hitParty(1, 100), 100);
}

// A skill of each column-5 effect, three times over.
std::string threeAwakenings(int effect, double value) {
    const std::string one = awakeningRecord(effect, value);
    return "[" + one + "," + one + "," + one + "]";
}

TEST_F(MemberSkillTest, StackedAwakeningRatesStopAtNothing) {
    MemberPlan leader;
    // Three cuts of 0.5 add up to 1.5, more than the whole. Effect 9 lowers the HP maximum and
    // effect 14 the damage taken, so both sums have to stop at nothing.
    leader.awakening = threeAwakenings(9, 0.5);
    MemberPlan guard;
    guard.kind = 3;
    guard.element = 3;
    guard.awakening = threeAwakenings(14, 0.5);
    addParty({leader, guard});
    SkillPlan lowHp;
    // This skill's damage depends on the party's HP, so with a maximum of 0 it has to get by
    // without dividing by zero.
    lowHp.effect = 28;
    addSkill(lowHp);
    QuestBattle& b = start();
    // 1 - 3 x 0.5 would be -0.5 times the HP.
    EXPECT_FLOAT_EQ(partyHpMax(), 0) << "the maximum is never negative";
    EXPECT_FLOAT_EQ(partyHp(), 0);
    const double hp = enemy(0)->hp;
    ASSERT_TRUE(useSkill(0));
    EXPECT_EQ(hp - enemy(0)->hp, 100000) << "with no maximum the skill counts as at 1 HP";
    // Gives the party hit points again, since with none the next check could not tell a hit from a
    // heal. Without a floor the hit would count as 100 x (1 - 1.5) = -50.
    b.playerStatus->setHPMAX(1000, true);
    EXPECT_FLOAT_EQ(hitParty(1, 100), 0) << "a cut below nothing does not heal";
}

TEST_F(MemberSkillTest, ANegativeSlowRateHoldsTheClockInsteadOfRunningItBack) {
    addParty();
    SkillPlan slow;
    slow.effect = 5;
    slow.value = "-1";
    addSkill(slow);
    QuestBattle& b = start();
    ASSERT_TRUE(useSkill(0));
    // The factor scales the clock's steps, so a negative one would make the phase timer go
    // backwards. It is held at 0, which stops the clock at most.
    EXPECT_FLOAT_EQ(b.skillStore.skillSlowFactor(), 0);
    // Read after the skill is used and before the next frame, so the comparison covers just the
    // frame in which the skill holds the clock.
    const float clock = b.phase.phaseTimer;
    frames(1);
    EXPECT_EQ(b.phase.phaseTimer, clock) << "held, not run back";
    EXPECT_FALSE(memberSkillOf(0)->active) << "a skill of no time ends at once";
    // With the skill over, the factor no longer applies and the clock has to move on by itself.
    frames(30);
    EXPECT_GT(b.phase.phaseTimer, clock);
}

class RecastTimeTest : public MemberSkillTest, public testing::WithParamInterface<const char*> {};

TEST_P(RecastTimeTest, WithoutAUsableRecastTimeTheSkillIsReadyAfterItsFirstChargingFrame) {
    addParty();
    HostStringArray skill = skillRecord();
    skill[5] = std::string(GetParam());
    // An empty parameter stands for a field that is absent, and is turned into nullopt here
    // because a parameter of type const char* is simpler to list as text.
    if (skill[5]->empty()) skill[5] = std::nullopt;
    addRawSkill(skill, detailRecord());
    start();
    ASSERT_NE(memberSkillOf(0), nullptr);
    // Zero, negative, absent and unreadable times all end up with an infinite rate, so one frame
    // fills the gauge.
    EXPECT_TRUE(std::isinf(memberSkillOf(0)->chargeRate));
    EXPECT_EQ(framesUntil([&] { return member(0)->skillCount >= 1; }, 10), 1);
    // Infinity times zero, or infinity less infinity, is NaN, and a gauge that became NaN would
    // fail every later comparison and never be full again.
    EXPECT_FALSE(std::isnan(member(0)->skillGauge));
    ASSERT_TRUE(useSkill(0));
    EXPECT_EQ(framesUntil([&] { return member(0)->skillCount >= 1; }, 10), 1) << "and again after each use";
}

// The parameters cannot serve as test names as they stand, since a name may be neither empty nor
// contain a minus sign.
INSTANTIATE_TEST_SUITE_P(Times, RecastTimeTest, testing::Values("", "0", "-5", "soon"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string text = info.param;
                             if (text.empty()) return std::string("Absent");
                             if (text == "-5") return std::string("Negative");
                             return text == "0" ? std::string("Zero") : std::string("NoNumber");
                         });

TEST_F(MemberSkillTest, ASkillThatFiresOnItsOwnDamageFiresOncePerHit) {
    addParty();
    SkillPlan onDamage;
    onDamage.type = 2;
    // With this timing the skill fires when damage is dealt, and its own effect deals damage too,
    // so without a stop it would set itself off again and again.
    onDamage.timing = 4;
    onDamage.effect = 19;
    onDamage.value = "10";
    addSkill(onDamage);
    start();
    // The attack's hit fires the skill; the skill's own hit does not fire it again.
    EXPECT_EQ(chainAttackDamage(), 1000 + 10);
}

TEST_F(MemberSkillTest, ASkillThatKillsTheLastEnemyInsideTheAttacksHitClearsTheStage) {
    addParty();
    SkillPlan onDamage;
    onDamage.type = 2;
    onDamage.timing = 4;
    onDamage.effect = 19;
    onDamage.value = "100000";
    addSkill(onDamage);
    // The attack of 1000 cannot defeat an enemy of 5000 HP; the skill it fires does, while the
    // attack's own hit is still being worked through. The rest of that hit then meets an enemy
    // already dead.
    QuestBattle& b = start(5000);
    completeChain(1);
    ASSERT_GT(framesUntil([&] { return enemy(0)->dead; }, 600), 0);
    EXPECT_LE(enemy(0)->hp, 0);
    // The kill must lead to the cleared stage just as one by the attack itself would, or the
    // battle would wait on with no enemy left.
    EXPECT_GT(framesUntil([&] { return b.phase.questCleared; }, 1200), 0);
}

}  // namespace
}  // namespace combat_test
