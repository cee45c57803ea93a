// An enemy's status display on the running screen: the hit-point meter, the
// target and lock marks, the charge glow, the skill gauge and the
// defence-down marks, as a player sees them over real frames.
#include <gtest/gtest.h>

#include "EnemySkillFixture.h"
#include "combat/EnemyStates.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/EntryPoints.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;
// Compared with the bars' horizontal scale: a full bar has scale 146, a half bar 73.
constexpr float kFullBar = 150 - 4;  // the "meterS.png" placeholder less its insets
constexpr int kDefenceDownTag = 932;
constexpr int kOtherDefenceDownTag = 933;

class EnemyMeterAndMarksTest : public EnemySkillTest {
protected:
    // One enemy of element 1 with 500 HP, in the tap phase.
    EnemyStates& enemy() {
        // The battle starts on the first call. A test that needs its own stage, turn length or
        // native setting has to apply it before calling this, or the defaults are already in
        // force.
        if (!battle) startTapPhase();
        return *stageEnemies().at(0);
    }
    static engine::Vec2 worldOf(const engine::Node& node) {
        // A node's position is in its parent's space, so the parent does the conversion; the node
        // must have one.
        return node.getParent()->convertToWorldSpace(node.getPosition());
    }
};

TEST_F(EnemyMeterAndMarksTest, TheMeterShowsTheHitPointsAndTheLossShrinksAway) {
    EnemyStates& e = enemy();
    EXPECT_FLOAT_EQ(e.hpBar->getScaleX(), kFullBar);
    // The argument is the loss: a positive value hurts, a negative one heals. 500 - 125 = 375, and
    // 375 / 500 = 0.75 of the bar.
    e.changeHP(125);
    EXPECT_EQ(e.hp, 375);
    EXPECT_FLOAT_EQ(e.hpBar->getScaleX(), kFullBar * 0.75f);
    EXPECT_FLOAT_EQ(e.hpLossBar->getScaleX(), kFullBar * 0.25f) << "the loss bar covers what was lost";
    // The loss bar starts where the remaining bar ends: the inset of 2 plus 146 * 0.75 = 109.5
    // gives 111.5.
    EXPECT_FLOAT_EQ(e.hpLossBar->getPositionX(), 2 + kFullBar * 0.75f);
    EXPECT_EQ(e.hpLabel->getString(), "HP   375");
    // The text and its edge are separate labels and have to change together.
    EXPECT_EQ(e.hpEdgeLabel->getString(), "HP   375");
    // One frame more than the second, to be past the end of the shrinking.
    frames(kFramesPerSecond + 1);
    EXPECT_NEAR(e.hpLossBar->getScaleX(), 0, 1e-3f) << "and shrinks away in 1 s";

    e.changeHP(-1000);
    EXPECT_EQ(e.hp, 500) << "healing stops at the maximum";
    e.changeHP(1e9);
    EXPECT_EQ(e.hp, 0) << "and damage at 0";
    EXPECT_FLOAT_EQ(e.hpBar->getScaleX(), 0);
}

TEST_F(EnemyMeterAndMarksTest, AFlashShowsTheMeterHalfASecondUnlessTheEnemyIsTargeted) {
    EnemyStates& e = enemy();
    e.statesFlash();
    EXPECT_EQ(e.hpMeter->getOpacity(), 255);
    // 45 frames are 0.75 s, enough for the half second shown and the fade after it.
    frames(kFramesPerSecond * 3 / 4);
    EXPECT_EQ(e.hpMeter->getOpacity(), 0);
    EXPECT_EQ(e.hpLabel->getOpacity(), 0);

    // Targeting brings back the meter that the flash has just hidden, and a full second later it
    // must still be there.
    e.startTarget(1);
    frames(kFramesPerSecond);
    EXPECT_EQ(e.hpMeter->getOpacity(), 255) << "a targeted enemy keeps its meter shown";
}

TEST_F(EnemyMeterAndMarksTest, TheTargetMarkTurnsInBlinksAndShrinksAway) {
    EnemyStates& e = enemy();
    e.startTarget(1);
    EXPECT_TRUE(e.targeted);
    EXPECT_TRUE(e.targetMark->isVisible());
    // The mark starts at three times its size and reaches scale 1 after one full turn in 0.2 s.
    EXPECT_FLOAT_EQ(e.targetMark->getScaleX(), 3);
    EXPECT_TRUE(e.tapMark->isVisible());
    EXPECT_FALSE(e.tapRing->isVisible());
    EXPECT_TRUE(e.elementSquare->isVisible());
    EXPECT_FLOAT_EQ(e.elementSquare->getScaleX(), 120);

    // 60 / 5 + 1 = 13 frames, one past the 0.2 s.
    frames(kFramesPerSecond / 5 + 1);
    EXPECT_FLOAT_EQ(e.targetMark->getScaleX(), 1);
    EXPECT_FLOAT_EQ(e.targetMark->getRotation(), 360);
    // 33 frames in all, 0.55 s, are just past the first swap at 0.5 s.
    frames(kFramesPerSecond / 3);
    EXPECT_FALSE(e.tapMark->isVisible()) << "after 0.5 s the tap mark and the ring swap";
    EXPECT_TRUE(e.tapRing->isVisible());
    EXPECT_EQ(e.tapRing->getOpacity(), 255);
    // 63 frames in all, 1.05 s, are just past the second swap at 1 s.
    frames(kFramesPerSecond / 2);
    EXPECT_TRUE(e.tapMark->isVisible()) << "and back again";

    // The tap mark, the ring and the square vanish in the call itself, while the target mark takes
    // 0.2 s to shrink, so its scale is checked later.
    e.endTarget();
    EXPECT_FALSE(e.targeted);
    EXPECT_FALSE(e.tapMark->isVisible());
    EXPECT_FALSE(e.tapRing->isVisible());
    EXPECT_FALSE(e.elementSquare->isVisible());
    frames(kFramesPerSecond / 5 + 1);
    EXPECT_FLOAT_EQ(e.targetMark->getScaleX(), 0);
    // A blink still running would swap the marks twice in this second and show one of them again.
    frames(kFramesPerSecond);
    EXPECT_FALSE(e.tapRing->isVisible()) << "the blinking has stopped";
    EXPECT_FALSE(e.tapMark->isVisible());
}

TEST_F(EnemyMeterAndMarksTest, TheElementSquarePulsesFasterForTheEnemysOwnElement) {
    // Called before enemy(), which would start the default battle with its single enemy. The ids
    // give the elements: 201001 is element 1, 202002 element 2.
    startTapPhase({.enemies = {{.id = 201001, .extra = ""}, {.id = 202002, .extra = ""}}});
    EnemyStates& favoured = *stageEnemies().at(0);
    EnemyStates& other = *stageEnemies().at(1);
    // Both are targeted with element 1 in the same frame, so the two counts cover the same second.
    favoured.startTarget(1);
    other.startTarget(1);
    // Each pulse fades to 100 in 0.7 p and then out from full opacity in p:
    // a pulse starts wherever the opacity jumps up.
    int favouredPulses = 0;
    int otherPulses = 0;
    uint8_t favouredBefore = favoured.elementSquare->getOpacity();
    uint8_t otherBefore = other.elementSquare->getOpacity();
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        frames(1);
        // A gradual fade stays well below the threshold of 50: even the short fade out of 0.25 s
        // takes 15 frames, about 255 / 15 = 17 a frame. The comparison adds 0 or 1.
        favouredPulses += favoured.elementSquare->getOpacity() > favouredBefore + 50;
        otherPulses += other.elementSquare->getOpacity() > otherBefore + 50;
        favouredBefore = favoured.elementSquare->getOpacity();
        otherBefore = other.elementSquare->getOpacity();
    }
    EXPECT_EQ(favouredPulses, 2) << "p = 0.25 s for the enemy's own element: 0.425 s a pulse";
    EXPECT_EQ(otherPulses, 1) << "p = 0.5 s otherwise: 0.85 s a pulse";
}

TEST_F(EnemyMeterAndMarksTest, TheLockMarkTurnsInAndGoesAtOnce) {
    EnemyStates& e = enemy();
    e.startTargetLock();
    EXPECT_TRUE(e.targetLocked);
    // The lock mark starts unseen at double size and fades in while it turns and shrinks to scale
    // 1.
    EXPECT_EQ(e.lockMark->getOpacity(), 0);
    EXPECT_FLOAT_EQ(e.lockMark->getScaleX(), 2);
    frames(kFramesPerSecond / 5 + 1);
    EXPECT_EQ(e.lockMark->getOpacity(), 255);
    EXPECT_FLOAT_EQ(e.lockMark->getScaleX(), 1);
    EXPECT_FLOAT_EQ(e.lockMark->getRotation(), 0);
    // No frames run before the next checks: the lock mark goes without an animation.
    e.endTargetLock();
    EXPECT_FALSE(e.targetLocked);
    EXPECT_EQ(e.lockMark->getOpacity(), 0);
}

TEST_F(EnemyMeterAndMarksTest, TheChargeGlowGrowsWithTheTurn) {
    // The turn length has to be set here, before enemy() starts the battle with the default one.
    startTapPhase({.turnSeconds = 4});
    EnemyStates& e = enemy();
    frames(2 * kFramesPerSecond);
    // The display shows the share of the turn every 0.4 s; the glow follows in 0.4 s.
    EXPECT_GT(e.chargeGlow->getScaleX(), 10 * 0.35f);
    // Full glow is scale 10. If the share shown at 1.6 s is 1.6 / 4 = 0.4, the glow reaches scale
    // 4 by 2 s, inside the range of 3.5 to 5 that allows for the display's step and delay.
    EXPECT_LE(e.chargeGlow->getScaleX(), 10 * 0.5f) << "half the turn gone shows at most half the glow";
}

TEST_F(EnemyMeterAndMarksTest, TheChargeGlowTakesFourTenthsOfASecondToChange) {
    // Set before the battle starts, so that the turn's own charge display does not move the glow
    // and ChargeRef alone drives it.
    nativeSetNoEnemyChargeEffect(1);
    EnemyStates& e = enemy();
    EXPECT_FLOAT_EQ(e.chargeGlow->getScaleX(), 0);
    // A share of 0.2 aims at scale 10 * 0.2 = 2; halfway, after 12 of 24 frames, the scale is
    // about 1.
    e.ChargeRef(0.2f);
    frames(kFramesPerSecond / 5);
    EXPECT_NEAR(e.chargeGlow->getScaleX(), 1, 0.1f);
    frames(kFramesPerSecond / 5 + 1);
    EXPECT_FLOAT_EQ(e.chargeGlow->getScaleX(), 2);
}

TEST_F(EnemyMeterAndMarksTest, TheSkillGaugeShowsABarOrACountdown) {
    EnemyStates& e = enemy();
    // The arguments are the value, whether the skill is still charging, and the form: 1 is a bar
    // filled to a share, 2 a countdown in seconds.
    e.setEnemySkillGeuge_value(0.5f, true, 1);
    EXPECT_TRUE(e.skillGauge->isVisible());
    EXPECT_FLOAT_EQ(e.skillGaugeBar->getScaleX(), kFullBar / 2);
    EXPECT_EQ(e.skillGaugeBar->getColor(), (engine::Color3B{120, 120, 255}));
    EXPECT_EQ(e.skillGaugeBar->getNumberOfRunningActions(), 0u) << "still while charging";

    // No longer charging: the bar turns white and starts to blink.
    e.setEnemySkillGeuge_value(0.25f, false, 1);
    EXPECT_EQ(e.skillGaugeBar->getColor(), engine::Color3B::white());
    frames(kFramesPerSecond / 5);
    // The gauge is updated again and again while the skill runs; a new blink on each call would
    // pile up actions, so the count must stay at 1.
    e.setEnemySkillGeuge_value(0.2f, false, 1);
    EXPECT_EQ(e.skillGaugeBar->getNumberOfRunningActions(), 1u) << "one blink that goes on while it runs";
    EXPECT_FLOAT_EQ(e.skillGaugeBar->getScaleX(), kFullBar * 0.2f);

    // In form 2 the value is seconds, shown with one decimal, and the bar gives way to the label.
    e.setEnemySkillGeuge_value(12.34f, true, 2);
    EXPECT_FALSE(e.skillGauge->isVisible());
    ASSERT_TRUE(e.secondsLabel);
    EXPECT_EQ(e.secondsLabel->getString(), "12.3");
    EXPECT_TRUE(e.secLabel->isVisible());
    EXPECT_EQ(e.secLabel->getString(), "sec");
    e.setEnemySkillGeuge_value(0, false, 2);
    EXPECT_FALSE(e.secondsLabel->isVisible()) << "0 s left shows nothing";

    // Shows the gauge again first, so that the negative value has something to hide.
    e.setEnemySkillGeuge_value(0.5f, true, 1);
    e.setEnemySkillGeuge_value(-0.1f, true, 1);
    EXPECT_FALSE(e.skillGauge->isVisible()) << "a negative value hides the gauge";
    e.setEnemySkillGeuge_value(0.5f, true, 0);
    EXPECT_FALSE(e.skillGauge->isVisible()) << "so does form 0";
    e.dead = true;
    e.setEnemySkillGeuge_value(0.5f, true, 1);
    EXPECT_FALSE(e.skillGauge->isVisible()) << "and a dead enemy";
}

TEST_F(EnemyMeterAndMarksTest, DefenceDownShieldsStandBesideTheTargetMark) {
    EnemyStates& e = enemy();
    e.setDefDownEffect(3);
    engine::Node* mark = e.getChildByTag(kDefenceDownTag);
    ASSERT_TRUE(mark);
    ASSERT_TRUE(mark->getChildByTag(1));
    ASSERT_TRUE(mark->getChildByTag(2));
    // The shields stand (48 + 96) / 2 = 72 to the left of the target mark and 8 below it. World
    // positions are compared, so the two nodes need not share a parent.
    const engine::Vec2 besideMark = worldOf(*e.targetMark) - engine::Vec2((48 + 96) / 2.0f, 8);
    EXPECT_NEAR(worldOf(*mark).x, besideMark.x, 0.5f);
    EXPECT_NEAR(worldOf(*mark).y, besideMark.y, 0.5f);

    // 40 frames, 0.67 s, are past the first tilt at 0.5 s; the 30 below make 1.17 s, past the swap
    // at 1 s.
    frames(kFramesPerSecond * 2 / 3);
    EXPECT_FLOAT_EQ(mark->getChildByTag(1)->getRotation(), 5) << "the shields tilt after 0.5 s";
    EXPECT_FLOAT_EQ(mark->getChildByTag(2)->getRotation(), -5);
    frames(kFramesPerSecond / 2);
    EXPECT_FLOAT_EQ(mark->getChildByTag(1)->getRotation(), -5) << "and swap the tilt every 0.5 s";

    // Asked for while the first pair stands, a second effect adds no pair under the other tag.
    e.setDefDownEffect(0);
    EXPECT_FALSE(e.getChildByTag(kOtherDefenceDownTag)) << "one pair of shields at a time";
    // With false the mark is hidden but stays a child, so `mark` can still be read and shown
    // again. With true, further down, the node is removed, and the test looks it up by tag instead
    // of using the pointer.
    e.removeDefDownEffect(0, false);
    EXPECT_FALSE(mark->isVisible());
    e.setDefDownEffect(3);
    EXPECT_TRUE(mark->isVisible()) << "the hidden mark comes back";
    e.removeDefDownEffect(3, true);
    EXPECT_FALSE(e.getChildByTag(kDefenceDownTag));
}

TEST_F(EnemyMeterAndMarksTest, TheEndOfSlowTimeEndsTheTargetMarksOfTheButtonAttack) {
    // The button attack is switched on before enemy() starts the battle.
    nativeSetButtonAttackEnable(1);
    EnemyStates& e = enemy();
    e.startTarget(1);
    // Called directly in place of waiting for slow time to run out; it must end the targeting just
    // as endTarget does.
    battle->allEnemyTargetEnd();
    EXPECT_FALSE(e.targeted);
    EXPECT_FALSE(e.tapMark->isVisible());
}

}  // namespace
}  // namespace combat_test
