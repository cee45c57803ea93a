// The turn time display: its seconds and tenths labels, its flash in the
// last five seconds, and the remaining count that replaces it on a stage of
// mini-bosses only.
#include <vector>

#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

// Checks what the HUD shows of the turn time, mostly by running a battle to its tap phase and
// reading the labels, signs and beam of battle.hud. The flash is followed frame by frame to
// measure its rhythm, and the mini-boss stage is held past a normal turn's length to show that
// nothing ends it. The label texts are tested apart from the clock, by handing TapTime_Ref chosen
// times directly.
constexpr int kMiniBossPartyId = 30;
constexpr const char* kMiniBoss = "401001";

class PhaseTimeDisplayTest : public PhaseTest {};

TEST_F(PhaseTimeDisplayTest, UnderFiveSecondsTheDisplayFlashesEvery80Milliseconds) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    OutlinedLabel& seconds = *battle.hud.turnSeconds;
    engine::Sprite& beam = *battle.hud.dangerBeam;

    // A turn of 12.5 s less the last 5 s is 7.5 s, or 450 frames at 60 a second.
    const int toFlash = framesUntil([&] { return beam.isVisible(); });
    EXPECT_NEAR(toFlash, static_cast<int>((12.5f - 5) * 60), 1) << "5 s before the turn's end";
    // Just under five seconds are left and the label cuts down, so it shows 04 and not 05.
    EXPECT_EQ(seconds.getString(), "04");
    EXPECT_EQ(seconds.getColor(), engine::Color3B::red()) << "the turn start left the next flash red";

    std::vector<int> flips;
    engine::Color3B shown = seconds.getColor();
    // 150 frames are 2.5 s, half of the flashing time, so the turn cannot end inside the loop. A
    // flip every 0.08 s gives about 31 of them, well over the 20 asked for below.
    for (int frame = 1; frame <= 150; ++frame) {
        frames(1);
        // The checks below run only on a frame where the colour changed, so they prove that the
        // other nodes switch in that same frame.
        if (seconds.getColor() == shown) continue;
        shown = seconds.getColor();
        flips.push_back(frame);
        const bool red = shown == engine::Color3B::red();
        EXPECT_EQ(battle.hud.turnTenths->getColor(), shown);
        EXPECT_EQ(seconds.edge()->getColor(), engine::Color3B::black());
        // The plain and the red sign swap opacity: one is fully shown while the other is clear.
        EXPECT_EQ(battle.hud.enemyAttackSign->getOpacity(), red ? 0 : 255);
        EXPECT_EQ(battle.hud.enemyAttackSignRed->getOpacity(), red ? 255 : 0);
        EXPECT_EQ(beam.getColor(), shown);
    }
    ASSERT_GT(flips.size(), 20u);
    EXPECT_EQ(battle.hud.turnSeconds->getColor(), shown);
    for (size_t i = 1; i < flips.size(); ++i) {
        // 0.08 s is 4.8 frames, which no whole number of frames can match, so gaps of 4 and 5 have
        // to alternate.
        const int gap = flips[i] - flips[i - 1];
        EXPECT_TRUE(gap == 4 || gap == 5) << "flip " << i << " after " << gap << " frames";
    }
    // The mean shows that the remainder is carried from flip to flip. If each flip restarted the
    // count, every gap would be 5 frames, or 0.083 s, outside the tolerance of 0.002.
    const float meanSeconds =
        static_cast<float>(flips.back() - flips.front()) / static_cast<float>(flips.size() - 1) / 60;
    EXPECT_NEAR(meanSeconds, 0.08f, 0.002f);

    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase != phase::kTapPhase; }), 0);
    EXPECT_FALSE(beam.isVisible()) << "the end of the tap phase stops the flash";
    EXPECT_EQ(seconds.getColor(), engine::Color3B::white());
    EXPECT_FALSE(battle.phase.timeFlashSchedule.on);
}

TEST_F(PhaseTimeDisplayTest, AStageOfMiniBossesOnlyShowsTheRemainingCountAndHasNoTimeLimit) {
    addStandardParties();
    addParty(kMiniBossPartyId, {0, 0, 0}, ",\"bullet_ap\":20");
    // Three timetable rows for a party without enemies of its own make the count start at 03.
    for (const char* shootTime : {"1", "2", "3"})
        nativeAddMBullet({std::to_string(kMiniBossPartyId), shootTime, "320", "0", "1", kMiniBoss, "0", "0", "0", "0"});
    addStage({kMiniBossPartyId, kFirstPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    HudNodes& hud = battle.hud;

    EXPECT_TRUE(battle.phase.miniBossStage);
    EXPECT_EQ(battle.phase.miniBossesLeft, 3);
    EXPECT_TRUE(hud.remainingCount->isVisible());
    EXPECT_EQ(hud.remainingCount->getString(), "03");
    EXPECT_TRUE(hud.nokori->isVisible());
    // The time labels are hidden by opacity, the attack sign by visibility; a check of the wrong
    // property would miss the change.
    EXPECT_EQ(hud.turnSeconds->getOpacity(), 0);
    EXPECT_EQ(hud.turnTenths->getOpacity(), 0);
    EXPECT_FALSE(hud.enemyAttackSign->isVisible());

    // 20 s is well past the 12.5 s turn of the standard parties.
    frames(static_cast<int>(20 * 60));
    EXPECT_EQ(battle.phase.battlePhase, phase::kTapPhase) << "no turn time limit";
    EXPECT_FALSE(hud.dangerBeam->isVisible()) << "and no flash";
}

TEST_F(PhaseTimeDisplayTest, AStageWithPartyEnemiesShowsTheTime) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    HudNodes& hud = battle.hud;
    EXPECT_FALSE(battle.phase.miniBossStage);
    EXPECT_FALSE(hud.remainingCount->isVisible());
    EXPECT_FALSE(hud.nokori->isVisible());
    EXPECT_EQ(hud.turnSeconds->getOpacity(), 255);
    EXPECT_TRUE(hud.enemyAttackSign->isVisible());
    // The red sign is visible but clear from the start, because the flash changes nothing but its
    // opacity.
    EXPECT_TRUE(hud.enemyAttackSignRed->isVisible());
    EXPECT_EQ(hud.enemyAttackSignRed->getOpacity(), 0);
}

// Time left in the turn and the two labels that show it.
struct TimeLabelCase {
    // May be negative, for a turn that has run past its end; the labels then stay at zero.
    float left;
    const char* seconds;
    const char* tenths;
};

TEST_F(PhaseTimeDisplayTest, TheLabelsShowTheWholeSecondsAndTheTenthsLeftCutDown) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    const float limit = battle.stage.turnTimeLimit;
    const TimeLabelCase cases[] = {
        {12.5f, "12", ".5"}, {3.96f, "03", ".9"}, {0.09f, "00", ".0"}, {0, "00", ".0"}, {-0.35f, "00", ".0"},
        {-12, "00", ".0"},
    };
    for (const TimeLabelCase& c : cases) {
        SCOPED_TRACE(c.left);
        // TapTime_Ref takes the time already spent, so the time left is subtracted from the limit.
        // With 3.96 s left the labels read "03" and ".9"; rounding would give 4.0.
        battle.TapTime_Ref(limit - c.left);
        EXPECT_EQ(battle.hud.turnSeconds->getString(), c.seconds);
        // The edge is a label of its own and must be given the same text, or the outline would
        // show old digits.
        EXPECT_EQ(battle.hud.turnSeconds->edge()->getString(), c.seconds);
        EXPECT_EQ(battle.hud.turnTenths->getString(), c.tenths);
        EXPECT_EQ(battle.hud.turnTenths->edge()->getString(), c.tenths);
        // The tenths begin where the seconds end, so they must be placed again whenever the width
        // of the seconds changes.
        EXPECT_EQ(battle.hud.turnTenths->getPositionX(),
                  battle.hud.turnSeconds->getPositionX() + battle.hud.turnSeconds->getContentSize().width);
    }
}

}  // namespace
}  // namespace quest_test
