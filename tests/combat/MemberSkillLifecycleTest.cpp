// A member skill's life through real frames: it charges over its recast
// time, is used (one stored use spent, the character blinks, the result
// reports the use), runs for its time on the tap phase's clock and ends with
// a message; a second skill of the same effect ends the running one; a
// triggered member skill acts only while it runs; overlapping slow and stop
// skills share one screen overlay; poison lasts until the next stage starts.
#include <gtest/gtest.h>

#include <string>

#include "MemberSkillFixture.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SkillData.h"
#include "engine/base/String.h"
#include "quest/MessageData.h"
#include "quest/NodeTags.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;

// Effect 18 with value 2 doubles the attack, so a member with 1000 attack deals 2000 while it
// runs. The recast time and the running time are left to the test, in seconds.
SkillPlan boost(int slot, std::string recast, int timeValue) {
    SkillPlan plan;
    plan.slot = slot;
    plan.recast = std::move(recast);
    plan.effect = 18;
    plan.value = "2";
    plan.timeValue = timeValue;
    plan.name = "攻撃強化";
    return plan;
}

MemberPlan largeMember() {
    MemberPlan member;
    member.kind = 3;
    member.element = 3;
    return member;
}

bool messageQueued(const QuestBattle& battle, const std::string& text) {
    // The text has to match in full, including the brackets around the skill's name. The cast
    // relies on the queue holding nothing but MessageData.
    for (engine::Ref* object : *battle.messageQueue)
        if (static_cast<MessageData*>(object)->getString() == text) return true;
    return false;
}

class MemberSkillLifecycleTest : public MemberSkillTest {};

TEST_F(MemberSkillLifecycleTest, ASkillChargesIsUsedRunsForItsTimeAndEnds) {
    addParty();
    addSkill(boost(0, "2", 3));
    QuestBattle& b = start();
    CharaSprite& leader = *member(0);
    SkillData& skill = *memberSkillOf(0);

    // Counted from the first frame after start, so a 2 s recast gives 120 frames, with two frames
    // of tolerance for rounding in the summed frame times.
    const int charged = framesUntil([&] { return leader.skillCount >= 1; }, 10 * kFramesPerSecond);
    EXPECT_NEAR(charged, 2 * kFramesPerSecond, 2) << "a recast time of 2 s";
    EXPECT_TRUE(leader.skillReadyMark->isVisible());
    EXPECT_FALSE(b.results.memberSkillUsed());

    b.skillUseAtChara(&leader);
    EXPECT_TRUE(skill.active);
    EXPECT_FLOAT_EQ(skill.remaining, 3);
    EXPECT_EQ(leader.skillCount, 0) << "the stored use is spent";
    EXPECT_TRUE(b.results.memberSkillUsed());
    EXPECT_NE(std::string(b.getResultUrl(false)->getText()).find("&memberskill_used=1"), std::string::npos);
    // The blinking and the gauge are driven by frames, so a few have to pass before either can be
    // judged.
    frames(3);
    EXPECT_LT(leader.skillLight->getOpacity(), 255) << "the character blinks while it runs";
    EXPECT_FLOAT_EQ(leader.skillGauge, 0) << "no charge while it runs";
    // The leader's 1000 attack against a defence of 0, doubled by the skill. This also shows that
    // the effect reaches the damage and not just the flags.
    EXPECT_EQ(chainAttackDamage(), 2000);

    const int ended = framesUntil([&] { return !skill.active; }, 10 * kFramesPerSecond);
    ASSERT_GT(ended, 0);
    EXPECT_TRUE(messageQueued(b, "スキル【攻撃強化】終了"));
    EXPECT_FALSE(b.skillStore.attackBoostOn) << "its effect is undone";
    frames(3);
    EXPECT_EQ(leader.skillLight->getOpacity(), 255) << "the blinking stops";
    // With 2 s to charge, about one second brings the gauge near the middle, clear of both the
    // empty and the full end.
    frames(kFramesPerSecond);
    EXPECT_GT(leader.skillGauge, 0) << "it charges again";
}

TEST_F(MemberSkillLifecycleTest, ARunningSkillIsNotUsedAgainAndASecondOfTheSameEffectEndsIt) {
    addParty({MemberPlan{}, largeMember()});
    addSkill(boost(0, "0.1", 30));
    addSkill(boost(1, "0.1", 30));
    QuestBattle& b = start();
    // Both members need a stored use before the first skill starts, so that the second can be used
    // at a moment of the test's choosing.
    ASSERT_TRUE(chargeAll());
    SkillData& first = *memberSkillOf(0);
    SkillData& second = *memberSkillOf(1);

    b.skillUseAtChara(member(0));
    frames(30);
    // A running skill does not charge, so the stored use is put in by hand. The refusal below can
    // then come only from the skill still running, not from having nothing to spend.
    member(0)->skillCount = 1;
    const float remaining = first.remaining;
    b.skillUseAtChara(member(0));
    // After 30 frames about 29.5 s are left. A second start would have put the time back to 30.
    EXPECT_FLOAT_EQ(first.remaining, remaining) << "a running skill is not used again";
    EXPECT_EQ(member(0)->skillCount, 1);

    b.skillUseAtChara(member(1));
    EXPECT_FALSE(first.active) << "both cannot run together";
    EXPECT_TRUE(second.active);
    // Both skills share this flag. It must still be on here, so undoing the first skill may not
    // come after the second has switched it on.
    EXPECT_TRUE(b.skillStore.attackBoostOn);

    // Using the skill of no character must be accepted and leave the running one alone.
    b.skillUseAtChara(nullptr);
    EXPECT_TRUE(second.active);
}

TEST_F(MemberSkillLifecycleTest, OverlappingSlowAndStopSkillsShareOneOverlayThatGoesWithTheLastOfThem) {
    SkillPlan slow;
    slow.effect = 5;
    slow.value = "0.5";
    slow.timeValue = 1;
    SkillPlan stop;
    stop.slot = 1;
    stop.effect = 6;
    stop.value = "0";
    stop.timeValue = 3;
    addParty({MemberPlan{}, largeMember()});
    addSkill(slow);
    addSkill(stop);
    QuestBattle& b = start();
    ASSERT_TRUE(chargeAll());
    // Counts the children by hand because getChildByTag stops at the first match and would not
    // notice a second overlay.
    auto overlays = [&] {
        int count = 0;
        for (engine::Node* child : b.getChildren()) count += child->getTag() == node_tag::kSlowOverlay;
        return count;
    };

    // The 3 s stop skill goes first and the 1 s slow skill second, so the overlay's opener
    // outlives the one that joined it.
    b.skillUseAtChara(member(1));
    // The reference keeps the node valid after the battle removes it; the check of its parent
    // further down reads it at that point.
    engine::RefPtr<engine::Node> overlay = b.getChildByTag(node_tag::kSlowOverlay);
    ASSERT_NE(overlay, nullptr);
    b.skillUseAtChara(member(0));
    ASSERT_TRUE(memberSkillOf(0)->active && memberSkillOf(1)->active);
    EXPECT_EQ(overlays(), 1) << "the second skill uses the open overlay";

    ASSERT_GT(framesUntil([&] { return !memberSkillOf(0)->active; }, 3 * kFramesPerSecond), 0);
    ASSERT_TRUE(memberSkillOf(1)->active);
    // A closing overlay is gone after about half a second, so a full second would reveal one that
    // had wrongly begun to shrink.
    frames(kFramesPerSecond);
    EXPECT_EQ(b.getChildByTag(node_tag::kSlowOverlay), overlay.get()) << "one skill still runs";
    EXPECT_EQ(overlay->getOpacity(), 255);
    EXPECT_FLOAT_EQ(overlay->getScaleX(), 640);

    ASSERT_GT(framesUntil([&] { return !memberSkillOf(1)->active; }, 3 * kFramesPerSecond), 0);
    // The overlay stops answering to its tag as soon as the last skill ends, while its removal may
    // take another half second, 31 frames here. A skill used in between therefore does not pick up
    // a closing overlay.
    EXPECT_EQ(b.getChildByTag(node_tag::kSlowOverlay), nullptr) << "the last end closes it";
    frames(kFramesPerSecond / 2 + 1);
    EXPECT_EQ(overlay->getParent(), nullptr) << "gone once it has shrunk away";

    // A stored use is set directly to spare the wait for another charge.
    member(0)->skillCount = 1;
    b.skillUseAtChara(member(0));
    EXPECT_NE(b.getChildByTag(node_tag::kSlowOverlay), nullptr) << "the next skill opens a new one";
}

TEST_F(MemberSkillLifecycleTest, AHealEndsAtOnceAndPutsTheMembersColumn3ChargeMultipliersBack) {
    addParty({MemberPlan{}, largeMember()});
    SkillPlan charge;
    // The charge skill belongs to the second member and the heal to the leader; the slot decides
    // this, not the order in which the skills are added.
    charge.slot = 1;
    charge.effect = 30;
    charge.value = "3";
    charge.timeValue = 60;
    addSkill(charge);
    SkillPlan heal;
    heal.effect = 4;
    addSkill(heal);
    QuestBattle& b = start();
    ASSERT_TRUE(chargeAll());

    b.skillUseAtChara(member(1));
    // The second member's skill raises the leader's multiplier too, so it works on the party and
    // not just on its owner.
    EXPECT_FLOAT_EQ(member(0)->chargeRateProduct, 3);
    member(0)->skillCount = 1;
    b.skillUseAtChara(member(0));
    EXPECT_FALSE(memberSkillOf(0)->active) << "a heal ends at once";
    // The multipliers fall from 3 to 1 although the charge skill has most of its 60 s left. An
    // active skill is therefore no proof that its multiplier still applies.
    EXPECT_FLOAT_EQ(member(0)->chargeRateProduct, 1);
    EXPECT_FLOAT_EQ(member(1)->chargeRateProduct, 1);
    EXPECT_TRUE(memberSkillOf(1)->active) << "the charge skill itself runs on";
}

TEST_F(MemberSkillLifecycleTest, ATriggeredMemberSkillActsOnlyWhileItRuns) {
    addParty();
    SkillPlan healOnHit;
    healOnHit.timing = 3;
    healOnHit.effect = 25;
    healOnHit.value = "40";
    // hitParty first waits out the protection left by the hit before it, about 3 s, so the skill's
    // time has to be long enough to cover that and the ball's fall.
    healOnHit.timeValue = 20;
    addSkill(healOnHit);
    QuestBattle& b = start();
    EXPECT_FLOAT_EQ(hitParty(1, 100), 100) << "not used yet";
    ASSERT_TRUE(useSkill(0));
    EXPECT_TRUE(memberSkillOf(0)->active) << "the use arms it";
    // The ball takes 100 and the skill gives back 40, so the net loss is 60.
    EXPECT_FLOAT_EQ(hitParty(1, 100), 60);
    ASSERT_GT(framesUntil([&] { return !memberSkillOf(0)->active; }, 30 * kFramesPerSecond), 0);
    EXPECT_FLOAT_EQ(hitParty(1, 100), 100) << "its time ran out";
    EXPECT_TRUE(b.results.memberSkillUsed());
}

TEST_F(MemberSkillLifecycleTest, AnExtensionSkillRunsItsOwnTimeOnly) {
    addParty();
    SkillPlan extension;
    extension.effect = 29;
    extension.value = "3";
    // If the skill added its own 3 s to its time, it would run for 5 s, 300 frames, instead of the
    // 120 expected below.
    extension.timeValue = 2;
    addSkill(extension);
    start();
    ASSERT_TRUE(useSkill(0));
    const int ended = framesUntil([&] { return !memberSkillOf(0)->active; }, 10 * kFramesPerSecond);
    EXPECT_NEAR(ended, 2 * kFramesPerSecond, 2);
    EXPECT_EQ(battle->skillStore.skillTimeExtensionSum, 0);
}

TEST_F(MemberSkillLifecycleTest, PoisonLastsUntilTheNextStageStarts) {
    addParty();
    SkillPlan poison;
    poison.effect = 8;
    poison.value = "0.1";
    poison.value2 = "1";
    addSkill(poison);
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 5000, 0, ""}}, ""}, {{{partyEnemyId(2, 2), 5000, 0, ""}}, ""}});
    ASSERT_TRUE(useSkill(0));
    // The plan's default of 10 s is not used for this effect: -1 stands for running without a
    // limit.
    EXPECT_FLOAT_EQ(memberSkillOf(0)->time_value, -1) << "no time limit";
    // The extra 30 frames put the reading half way between the fifth and the sixth tick, so that a
    // frame more or less does not change the count.
    frames(5 * kFramesPerSecond + 30);
    EXPECT_TRUE(memberSkillOf(0)->active);
    EXPECT_EQ(enemy(0)->hp, 5000 - 5 * 100) << "100 a second";

    // A million damage is far more than the enemy's 5000. The judge call after it makes the battle
    // notice that the stage is cleared.
    b.atkEnemyDmg(enemy(0), 0, 1e6f, 0, true, true, false);
    b.judgeEnemyAllDeath();
    ASSERT_GT(framesUntil([&] { return b.stage.stageNo == 2; }, 20 * kFramesPerSecond), 0);
    // Checked as soon as the stage number changes, before the new tap phase, so no poison can
    // reach the new enemy in its first frames.
    EXPECT_FALSE(memberSkillOf(0)->active);
    EXPECT_EQ(b.skillStore.poisonSlots[3].damage, 0);
    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase == phase::kTapPhase; }, 20 * kFramesPerSecond), 0);
    // Three seconds would cost 300 hit points if the poison still ran.
    frames(3 * kFramesPerSecond);
    EXPECT_EQ(enemy(0)->hp, 5000) << "the new stage's enemy takes no poison";
}

TEST_F(MemberSkillLifecycleTest, ARunningDefenceDownMarksTheNextStagesEnemiesAndTakesTheMarksAlongAtItsEnd) {
    // The tag of the mark that a running member skill puts on an enemy as a child node.
    constexpr int kMemberSkillMark = 932;
    addParty();
    SkillPlan defenceDown;
    defenceDown.effect = 16;
    defenceDown.value = "0.5";
    // The time runs on the tap phase's clock, so the change of stage does not use it up and the
    // skill is still running when the new enemy stands there.
    defenceDown.timeValue = 20;
    addSkill(defenceDown);
    QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 5000, 0, ""}}, ""}, {{{partyEnemyId(2, 2), 5000, 0, ""}}, ""}});
    ASSERT_TRUE(useSkill(0));
    EXPECT_NE(enemy(0)->getChildByTag(kMemberSkillMark), nullptr);

    b.atkEnemyDmg(enemy(0), 0, 1e6f, 0, true, true, false);
    b.judgeEnemyAllDeath();
    // The count has to be above 0: the battle must first have left the tap phase of stage 1 and
    // then reached the next one.
    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase == phase::kTapPhase; }, 20 * kFramesPerSecond), 0);
    ASSERT_EQ(b.stage.stageNo, 2);
    // enemy(0) is looked up again and is now a different enemy, so the mark must have been put on
    // anew.
    EXPECT_NE(enemy(0)->getChildByTag(kMemberSkillMark), nullptr) << "the new enemy is marked too";

    ASSERT_GT(framesUntil([&] { return !memberSkillOf(0)->active; }, 30 * kFramesPerSecond), 0);
    EXPECT_EQ(enemy(0)->getChildByTag(kMemberSkillMark), nullptr);
}

TEST_F(MemberSkillLifecycleTest, ASkillOnItsOwnerChargesTheOwnerOnceAtEachAttack) {
    addParty({MemberPlan{}, largeMember()});
    // A recast time of 100 s keeps both gauges far from full, so neither is emptied into a stored
    // use during the test. Being equal, the two also charge by the same amount each frame.
    addSkill(boost(0, "100", 10));
    addSkill(boost(1, "100", 10));
    // The slot stays at its default of 0, which makes the leader the owner of this passive skill.
    SkillPlan chargeOwner;
    chargeOwner.type = 2;
    chargeOwner.timing = 1;
    chargeOwner.target = 0;
    chargeOwner.targetAttr = 7;
    chargeOwner.effect = 38;
    chargeOwner.value = "5";
    addSkill(chargeOwner);
    start();
    const float leaderBefore = member(0)->skillGauge;
    const float otherBefore = member(1)->skillGauge;
    completeChain(1);
    ASSERT_GT(framesUntil([&] { return battle->turn.attackActive; }), 0);
    // Two more frames give a repeated charge the chance to show.
    frames(2);
    // The second member's gain stands for the ordinary charging of these frames. What the leader
    // has on top must be 5; a charge for each of the two members attacking would give 10.
    EXPECT_NEAR(member(0)->skillGauge - leaderBefore, 5 + (member(1)->skillGauge - otherBefore), 0.001f)
        << "5 s of charging for the owner alone, on top of the frames both charged";
}

}  // namespace
}  // namespace combat_test
