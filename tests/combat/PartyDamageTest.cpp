// The damage the party takes, through enemy balls that reach its line over
// real frames: the damage cut skills by the ball's element (and at full HP),
// guts, the damage taken total of the result, and the protection after a hit
// with its gauge flash.
#include "PlayerHpFixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "combat/MyStates.h"
#include "combat/StatusDisplayTags.h"
#include "engine/base/String.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

// The rates are the share of the damage that is left, not the share removed: 0.8 lets 80 of 100
// through and 0 lets nothing through. The row is the ball's element, and columns not listed keep
// the value the battle started with.
struct CutCase {
    const char* name;
    int startHp;  // -1: full
    int cutRow;
    std::vector<float> cutColumns;
    std::vector<float> fullHpColumns;  // on the same row
    int ballElement;
    float damage;
    int taken;
};

class DamageCutTest : public PlayerHpTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(DamageCutTest, TheBallTakesItsDamageUnderTheCutsOfItsElement) {
    const CutCase& c = GetParam();
    // The host's start value is read when the battle is set up, so it has to come before
    // startTapPhase; the skill store can be filled only after it.
    nativeSetStartHP(c.startHp);
    QuestBattle& b = startTapPhase();
    for (size_t column = 0; column < c.cutColumns.size(); ++column)
        b.skillStore.damageCutRate[static_cast<size_t>(c.cutRow)][column] = c.cutColumns[column];
    for (size_t column = 0; column < c.fullHpColumns.size(); ++column)
        b.skillStore.fullHpDamageCutRate[static_cast<size_t>(c.cutRow)][column] = c.fullHpColumns[column];
    const float before = b.playerStatus->hp;

    hitParty(c.ballElement, c.damage);
    EXPECT_FLOAT_EQ(b.playerStatus->hp, before - static_cast<float>(c.taken));
    // The total counts the damage after the cuts, so a ball cut to nothing adds nothing.
    EXPECT_EQ(b.results.damageTakenTotal, static_cast<uint64_t>(c.taken));
    EXPECT_EQ(b.getChildByTag(status_tag::kPartyNumber) != nullptr, c.taken != 0)
        << "a hit cut to nothing shows no number";
}

// The rates multiply: 0.5 x 0.5 of 100 leaves 25 at full HP, and 0.5 x 1 x 1 x 0.8 leaves 40. At
// 900 of 1000 the full HP rate is left out, which gives 50. Fractions are dropped after the cut,
// so 33.3 becomes 33.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageCutTest,
    ::testing::Values(CutCase{"NoCut", 900, 2, {}, {}, 2, 100, 100},
                      CutCase{"HalfCut", 900, 2, {0.5f}, {}, 2, 100, 50},
                      CutCase{"HalfCutAndHalfAgainAtFullHp", -1, 2, {0.5f}, {0.5f}, 2, 100, 25},
                      CutCase{"FullHpCutNeedsFullHp", 900, 2, {0.5f}, {0.5f}, 2, 100, 50},
                      CutCase{"TheColumnsMultiply", 900, 4, {0.5f, 1, 1, 0.8f}, {}, 4, 100, 40},
                      CutCase{"AnotherElementIsNotCut", 900, 3, {0.5f}, {}, 2, 100, 100},
                      CutCase{"TheCutDamageIsTruncated", 900, 1, {0.333f}, {}, 1, 100, 33},
                      CutCase{"CutToNothing", 900, 5, {0}, {}, 5, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A threshold is a share of the full 1000 HP that the party must have had before the hit; 0.5 asks
// for 500. A threshold of 0 means the column gives no guts.
struct GutsCase {
    const char* name;
    int startHp;
    std::vector<float> thresholds;
    float damage;
    float hpAfter;
};

class GutsTest : public PlayerHpTest, public ::testing::WithParamInterface<GutsCase> {};

TEST_P(GutsTest, APartyHealthyEnoughSurvivesAFatalHitWithOneHp) {
    const GutsCase& c = GetParam();
    nativeSetStartHP(c.startHp);
    QuestBattle& b = startTapPhase();
    for (size_t column = 0; column < c.thresholds.size(); ++column) b.skillStore.gutsThreshold[column] = c.thresholds[column];
    hitParty(1, c.damage);
    EXPECT_FLOAT_EQ(b.playerStatus->hp, c.hpAfter);
    char shown[16];
    // The number is padded to five places, so 1 HP has four spaces before it and 1000 has one.
    std::snprintf(shown, sizeof shown, "HP%5d", static_cast<int>(c.hpAfter));
    EXPECT_EQ(b.playerStatus->getHpLabel()->getString(), shown);
    EXPECT_EQ(b.phase.gameOverStepSchedule.on, c.hpAfter <= 0);
}

// 500 HP meets a threshold of 0.5 and 499 does not. With 800 HP the 0.9 column fails, as it asks
// for 900, but 0.5 passes, and one is enough. In the last case 600 - 100 leaves 500, so the hit is
// not fatal and the result is not raised or lowered to 1.
INSTANTIATE_TEST_SUITE_P(Cases, GutsTest,
                         ::testing::Values(GutsCase{"AtTheThreshold", 500, {0.5f}, 2000, 1},
                                           GutsCase{"BelowTheThreshold", 499, {0.5f}, 2000, 0},
                                           GutsCase{"AnyColumnWill", 800, {0, 0.9f, 0, 0, 0, 0.5f}, 5000, 1},
                                           GutsCase{"NoThresholdNoGuts", 1000, {0, 0, 0, 0, 0, 0}, 2000, 0},
                                           GutsCase{"AHitThatLeavesHpNeedsNoGuts", 600, {0.5f}, 100, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerHpTest, GutsJudgesTheHpRecordedWhenAnEnemyAttackStarted) {
    QuestBattle& b = startTapPhase();
    b.skillStore.gutsThreshold[0] = 0.5f;
    b.playerStatus->setHP(300);
    // The third argument is the HP recorded at the start of the attack. The current 300 would fail
    // the 500 needed, so surviving shows that the recorded 600 decides.
    b.myStatesDmg(2000, 1, 600, false);
    EXPECT_FLOAT_EQ(b.playerStatus->hp, 1) << "600 HP when the attack started is enough";
    b.playerStatus->setHP(900);
    // The reverse: the current 900 would be enough, yet the recorded 400 lets the party fall.
    b.myStatesDmg(2000, 1, 400, false);
    EXPECT_FLOAT_EQ(b.playerStatus->hp, 0) << "400 HP when the attack started is not";
}

TEST_F(PlayerHpTest, TheDamageTakenTotalCountsDamageOnlyAndReachesTheResult) {
    QuestBattle& b = startTapPhase();
    hitParty(1, 120);
    // Protection lasts 3 s, 180 frames, and a ball arriving within it would do no damage.
    frames(200);  // past the protection
    // 80.9 counts as 80, which makes the total exactly 120 + 80 = 200.
    hitParty(3, 80.9f);
    b.myStatesDmg(-50, 0, -1, false);
    EXPECT_EQ(b.results.damageTakenTotal, 200u) << "a negative amount heals and is no damage";
    // The healed 50 goes to the HP but is not taken off the total.
    EXPECT_FLOAT_EQ(b.playerStatus->hp, 1000 - 200 + 50);
    const std::string url = b.getResultUrl(false)->getCString();
    EXPECT_NE(url.find("&my_all_damage=200"), std::string::npos) << url;
}

class ProtectionTest : public PlayerHpTest {
protected:
    // The frames, counted from now, on which the gauge's white overlay
    // starts to brighten again: the starts of its flashes.
    std::vector<int> flashStarts(const MyStates& gauge, int frameCount) {
        std::vector<int> starts;
        int before = gauge.flashOverlay->getOpacity();
        bool rising = false;
        for (int frame = 1; frame <= frameCount; ++frame) {
            frames(1);
            const int now = gauge.flashOverlay->getOpacity();
            // A start is the first brighter frame after a fall or a standstill at the outset.
            // Opacities of 100, 120, 120, 140 give one start, at 120, because an unchanged frame
            // leaves the direction as it was.
            if (now > before && !rising) starts.push_back(frame);
            if (now != before) rising = now > before;
            before = now;
        }
        return starts;
    }
};

TEST_F(ProtectionTest, AHitProtectsThePartyForThreeSecondsWithFlashesThatSpeedUp) {
    QuestBattle& b = startTapPhase();
    MyStates& gauge = *b.playerStatus;
    hitParty(1, 100);
    ASSERT_FLOAT_EQ(gauge.protectionTime, 3);

    // 200 frames take in the whole 180 of the protection and a little more, so the end of the
    // flashing is seen as well.
    const std::vector<int> starts = flashStarts(gauge, 200);
    EXPECT_EQ(gauge.protectionTime, 0);
    EXPECT_FALSE(gauge.flashing);
    // Enough flashes are needed for the first and the last gap to be different ones.
    ASSERT_GE(starts.size(), 6u);
    const int firstGap = starts[1] - starts[0];
    // A flash lasts a tenth of the protection left plus 0.25 s. With 3 s left that is 0.55 s, or
    // 33 frames.
    EXPECT_NEAR(firstGap, 33, 2) << "the first flash lasts 3 x 0.1 + 0.25 s";
    const int lastGap = starts.back() - starts[starts.size() - 2];
    EXPECT_LT(lastGap, firstGap) << "flashes get shorter as the protection runs out";
    // As the time left nears 0 only the fixed 0.25 s remains, which is 15 frames.
    EXPECT_GE(lastGap, 15) << "no flash is shorter than 0.25 s";

    const float hp = gauge.hp;
    hitParty(1, 100);
    EXPECT_FLOAT_EQ(gauge.hp, hp - 100) << "protection over, the next ball hurts again";
}

TEST_F(ProtectionTest, TheProtectionFollowsTheTapPhaseClock) {
    HpBattle setup;
    // One ball is enough to complete the chain, so the single tap below leads to an attack without
    // further taps.
    setup.chainSize = 1;
    setup.rengekiTime = 0.5f;
    nativeSetAttackStopTime(1);
    QuestBattle& b = startTapPhase(setup);
    MyStates& gauge = *b.playerStatus;
    hitParty(1, 100);

    placeBall(2, 320, 600);
    frames(1);
    tap(320, 600);
    frames(1);
    ASSERT_TRUE(b.tapCombat.chainRun().slowActive);
    float before = gauge.protectionTime;
    frames(6);
    // Six frames at half speed take 0.05 s off the protection instead of 0.1 s.
    EXPECT_NEAR(before - gauge.protectionTime, 6 * 0.5f / 60, 1e-4f) << "slow time halves the countdown";

    ASSERT_GT(framesUntil([&] { return b.turn.attackActive || b.turn.attackStopActive; }, 60), 0)
        << "the run ended in an attack";
    before = gauge.protectionTime;
    // The hold must last more than 30 frames. In that time a running countdown would lose half a
    // second, which the comparison below could not miss.
    ASSERT_GT(framesUntil([&] { return !b.turn.attackActive && !b.turn.attackStopActive; }, 600), 30);
    EXPECT_FLOAT_EQ(gauge.protectionTime, before) << "the attack and the stop after it hold the countdown";
    // Without time left, the equality above would prove nothing, as 0 stays 0.
    EXPECT_GT(gauge.protectionTime, 0);
}

}  // namespace
}  // namespace combat_test
