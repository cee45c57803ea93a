// The boss skill clock of the tap phase through real frames: a gauge that
// fills, the skill that fires when it is full or on a later event, its run
// and its end with the uses it has left.
#include <gtest/gtest.h>

#include <string>

#include "EnemySkillFixture.h"
#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;
// The bar's horizontal scale is compared with a length, so 150 - 4 gives 146 when full and 73 at
// half. The tolerance of 4% is 5.84, about two frames of a 1 s charge.
constexpr float kFullGaugeLength = 150 - 4;  // the "meterS.png" placeholder less its insets

class BossSkillClockTest : public EnemySkillTest {
protected:
    // Valid only after startTapPhase has created an enemy; the tests in this file give a skill to
    // the first one, which skill() dereferences without a check.
    EnemyStates& owner() { return *stageEnemies().at(0); }
    BossSkillData& skill() { return *owner().bossSkill; }
    float partyHp() const { return battle->playerStatus->hp; }
    // Compares whole texts, so a longer message containing the text does not match. The unchecked
    // cast relies on the queue holding nothing but MessageData.
    static bool queued(const QuestBattle& b, const std::string& text) {
        for (engine::Ref* object : *b.messageQueue)
            if (static_cast<MessageData*>(object)->getString() == text) return true;
        return false;
    }
    // A hit on the owner that reaches its skills (not a fixed skill hit).
    void hitOwner() { battle->atkEnemyDmg(&owner(), 1, 10, owner().getPositionY(), true, false, false); }
};

// The timeline in frames: 30 to half charge, about 30 more to the firing, 60 to the middle of the
// 2 s run, about 60 more to its end. Each wait starts where the last one stopped, so inserting
// frames shifts all the later expectations.
TEST_F(BossSkillClockTest, AGaugeFillsInClockTimeThenTheSkillFiresRunsAndEnds) {
    startTapPhase({.enemies = {{.extra = bossSkill(",\"skill_text\":\"怒りの一撃\",\"skill_text_enable\":1"
                                                  ",\"start_effect_type\":1")}}});
    ASSERT_TRUE(skill().skillCharging);
    EXPECT_FALSE(skill().skillActive);

    frames(kFramesPerSecond / 2);
    EXPECT_TRUE(owner().skillGauge->isVisible());
    EXPECT_EQ(owner().skillGaugeBar->getColor(), (engine::Color3B{120, 120, 255})) << "blue while charging";
    EXPECT_NEAR(owner().skillGaugeBar->getScaleX(), kFullGaugeLength / 2, kFullGaugeLength * 0.04f);
    EXPECT_FLOAT_EQ(partyHp(), 1000);

    // Taken before the skill fires, so the ring effect shows up as one extra child; the last check
    // needs the same number to prove that the effect was removed.
    const size_t childrenBefore = owner().getChildrenCount();
    const int fired = framesUntil([&] { return partyHp() < 1000; }, 2 * kFramesPerSecond);
    EXPECT_NEAR(fired, kFramesPerSecond / 2, 2) << "the 1 s gauge is full after 1 s of the tap phase";
    EXPECT_FLOAT_EQ(partyHp(), 900) << "effect 2 deals its value to the party";
    EXPECT_TRUE(skill().skillActive);
    EXPECT_TRUE(queued(*battle, "怒りの一撃")) << "the skill's text is shown";
    EXPECT_EQ(owner().getChildrenCount(), childrenBefore + 1) << "the ring effect plays on the enemy";

    // The run lasts 120 frames, so after 60 of them the bar is back at 73, this time shrinking
    // instead of growing.
    frames(kFramesPerSecond);
    EXPECT_EQ(owner().skillGaugeBar->getColor(), engine::Color3B::white()) << "white while running";
    EXPECT_NEAR(owner().skillGaugeBar->getScaleX(), kFullGaugeLength / 2, kFullGaugeLength * 0.04f)
        << "half of the 2 s run is left";
    EXPECT_EQ(owner().skillGaugeBar->getNumberOfRunningActions(), 1u) << "and the bar blinks";

    const int ended = framesUntil([&] { return !skill().skillActive; }, 2 * kFramesPerSecond);
    EXPECT_NEAR(ended, kFramesPerSecond, 2);
    EXPECT_FALSE(skill().skillCharging);
    EXPECT_FALSE(skill().skillDisabled) << "an unlimited skill stays usable";
    // A count of -1 means no limit and is not decremented by a run; compare the counts of 1 and 2
    // in the tests below.
    EXPECT_EQ(skill().count, -1);
    EXPECT_FALSE(owner().skillGauge->isVisible());
    EXPECT_FLOAT_EQ(partyHp(), 900) << "it fired once";
    // A few spare frames, because the effect need not vanish in the very frame in which the skill
    // ends.
    frames(5);
    EXPECT_EQ(owner().getChildrenCount(), childrenBefore) << "the rings are gone 2 s after the skill fired";
}

TEST_F(BossSkillClockTest, AnInstantSkillFiresAsTheEnemyIsCreated) {
    // With a charge time of 0 the damage is already there before the test runs a frame of its own.
    startTapPhase({.enemies = {{.extra = bossSkill(",\"kick_time_value\":0")}}});
    EXPECT_FLOAT_EQ(partyHp(), 900);
    EXPECT_TRUE(skill().skillActive);
}

// Here start_timing 3 makes a hit the event that fires a charged skill. The party's HP goes 1000,
// 1000 (hit while charging), 900 (first hit on a full gauge), 800 (second hit during the run).
TEST_F(BossSkillClockTest, ASkillStartedByHitsFiresOnEveryHitWhileItRunsAndItsCountRunsOut) {
    startTapPhase({.enemies = {{.extra = bossSkill(",\"start_timing\":3,\"kick_time_value\":0.5,\"time_value\":1"
                                                  ",\"count\":1")}}});
    hitOwner();
    EXPECT_FLOAT_EQ(partyHp(), 1000) << "no hit fires a skill that is still charging";

    // The skill counts as active once its gauge is full, although nothing has been dealt yet;
    // skillActive alone therefore does not prove that the effect happened.
    ASSERT_GT(framesUntil([&] { return skill().skillActive; }, kFramesPerSecond), 0);
    EXPECT_FLOAT_EQ(partyHp(), 1000) << "a full gauge waits for its event";
    hitOwner();
    EXPECT_FLOAT_EQ(partyHp(), 900);
    hitOwner();
    EXPECT_FLOAT_EQ(partyHp(), 800) << "every hit fires it again while it runs";

    ASSERT_GT(framesUntil([&] { return !skill().skillActive; }, 2 * kFramesPerSecond), 0);
    EXPECT_TRUE(skill().skillDisabled) << "count 1 allows one run";
    EXPECT_EQ(skill().count, 0);
    hitOwner();
    // Two seconds is four times the 0.5 s charge, so a skill that wrongly charged again would be
    // noticed.
    frames(2 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(partyHp(), 800);
    EXPECT_FALSE(skill().skillCharging) << "a used-up skill never charges again";
}

// Unlike start_timing, kick_timing chooses the event that starts the charge. Once full, this gauge
// fires without waiting for a second hit.
TEST_F(BossSkillClockTest, ASkillKickedByAHitChargesFromThatHit) {
    startTapPhase({.enemies = {{.extra = bossSkill(",\"kick_timing\":3,\"kick_time_value\":0.5,\"count\":2")}}});
    // Twice the charge time passes without a hit, which shows that the gauge does not start by
    // itself.
    frames(kFramesPerSecond);
    EXPECT_FALSE(skill().skillCharging);
    hitOwner();
    EXPECT_TRUE(skill().skillCharging);
    const int fired = framesUntil([&] { return partyHp() < 1000; }, kFramesPerSecond);
    EXPECT_NEAR(fired, kFramesPerSecond / 2, 2);
    ASSERT_GT(framesUntil([&] { return !skill().skillActive; }, 3 * kFramesPerSecond), 0);
    // One finished run takes the count from 2 to 1, and a skill with uses left is not disabled.
    EXPECT_EQ(skill().count, 1);
    EXPECT_FALSE(skill().skillDisabled);
}

TEST_F(BossSkillClockTest, TheCountdownFormCountsTheSecondsDownInWhiteThenInRed) {
    startTapPhase({.enemies = {{.extra = bossSkill(",\"kick_effect_type\":2,\"kick_time_value\":3")}}});
    frames(kFramesPerSecond);
    // An assertion, because the lines below dereference the label.
    ASSERT_TRUE(owner().secondsLabel);
    EXPECT_FALSE(owner().skillGauge->isVisible());
    EXPECT_TRUE(owner().secondsLabel->isVisible());
    // After 1 s of the 3 s charge a little under 2 s remain, so the text starts with "01."; the
    // digits behind the point depend on the exact frame and are left out.
    EXPECT_EQ(owner().secondsLabel->getString().substr(0, 3), "01.");
    EXPECT_EQ(owner().secondsLabel->getColor(), engine::Color3B::white());

    ASSERT_GT(framesUntil([&] { return skill().skillActive; }, 3 * kFramesPerSecond), 0);
    // 33 frames are 0.55 s, which leaves 1.45 s. With 30 frames the value would sit on the edge
    // between "01.5" and "01.4".
    frames(kFramesPerSecond / 2 + 3);
    EXPECT_EQ(owner().secondsLabel->getString(), "01.4") << "about 1.45 s of the 2 s run are left";
    EXPECT_EQ(owner().secondsLabel->getColor(), (engine::Color3B{255, 0, 0}));
    // The outline is a label of its own, so its text has to follow that of the front label.
    EXPECT_EQ(owner().secondsLabel->edge()->getString(), "01.4");
}

TEST_F(BossSkillClockTest, ASkillWithoutAnEndRunsOnWithoutAGauge) {
    startTapPhase({.enemies = {{.extra = bossSkill(",\"time_value\":-1")}}});
    ASSERT_GT(framesUntil([&] { return skill().skillActive; }, 2 * kFramesPerSecond), 0);
    // Ten seconds is five times the 2 s run seen above, so an ordinary run would long be over; a
    // time_value of -1 has no end.
    frames(10 * kFramesPerSecond);
    EXPECT_TRUE(skill().skillActive);
    EXPECT_FALSE(owner().skillGauge->isVisible());
}

TEST_F(BossSkillClockTest, TheClockStandsStillDuringAnAttackStop) {
    startTapPhase({.enemies = {{.extra = bossSkill(",\"kick_time_value\":0.5")}}});
    // The stop is set by hand, without an attack, and its timer is large enough not to run out
    // during the 60 frames below.
    battle->turn.attackStopActive = true;
    battle->turn.attackStopTimer = 100;
    // Read after the stop has begun, since the gauge may already hold some charge from the start
    // of the phase.
    const float charged = skill().chargeTime;
    // Twice the 0.5 s charge time, so a clock that kept running would have fired the skill.
    frames(kFramesPerSecond);
    EXPECT_FLOAT_EQ(skill().chargeTime, charged) << "the clock step is 0 while the field is stopped";
    EXPECT_FALSE(skill().skillActive);
}

}  // namespace
}  // namespace combat_test
