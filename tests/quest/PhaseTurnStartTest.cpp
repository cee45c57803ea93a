// The turn start: three seconds of its own clock, the rolling time display
// and the banners sliding out; then the tap phase.
#include <set>
#include <string>

#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

// Starts a battle, waits until the turn start's schedule is on, and follows it into the tap phase.
// Time is measured on phase.phaseTimer, which runs slower than the frames, so the tests wait for
// timer values or phase changes where the length matters. What the display and banners show is
// read from battle.hud.
class PhaseTurnStartTest : public PhaseTest {
protected:
    QuestBattle& startFirstTurn() {
        addStandardParties();
        addStage({kFirstPartyId, kSecondPartyId});
        QuestBattle& battle = startBattle();
        // EXPECT and not ASSERT: an ASSERT needs a function that returns void, and this one
        // returns the battle.
        EXPECT_GT(framesUntil([&] { return battle.phase.turnStartSchedule.on; }), 0);
        return battle;
    }
};

TEST_F(PhaseTurnStartTest, ItsClockRunsOnAboutFiveFramesOfSixUntilThreeSeconds) {
    QuestBattle& battle = startFirstTurn();
    int framesRun = 0;
    int clockSteps = 0;
    // The limit of 400 frames ends the loop if the tap phase never comes; the ASSERT below then
    // reports it.
    while (battle.phase.battlePhase != phase::kTapPhase && framesRun < 400) {
        const float before = battle.phase.phaseTimer;
        frames(1);
        ++framesRun;
        // Counts the frames on which the clock moved, leaving out the one that changes the phase.
        if (battle.phase.battlePhase == phase::kTurnStart && battle.phase.phaseTimer != before) ++clockSteps;
    }
    ASSERT_EQ(battle.phase.battlePhase, phase::kTapPhase);
    EXPECT_NEAR(clockSteps, 180, 1) << "3 s of frame steps";
    // A frame brings 1/60 s against the 0.02 s each run costs, so 5 frames of 6 run: 181 runs take
    // about 217 frames.
    EXPECT_NEAR(framesRun, 181 * 6 / 5, 4) << "the countdown re-arms by 0.02 s per run";
    EXPECT_EQ(battle.stage.stageTurn, 1);
    EXPECT_TRUE(battle.phase.tapPhaseSchedule.on);
    EXPECT_FALSE(battle.phase.turnStartSchedule.on);
    EXPECT_EQ(battle.phase.turnStartSchedule.timer, 0);
}

TEST_F(PhaseTurnStartTest, TheTimeDisplayRollsThenShowsTheTurnsLimit) {
    QuestBattle& battle = startFirstTurn();
    std::set<std::string> rolled;
    // The display rolls during the first 0.5 s of the clock. The set keeps distinct texts, so a
    // display that stood still would leave one entry.
    while (battle.phase.phaseTimer <= 0.5f) {
        frames(1);
        rolled.insert(battle.hud.turnSeconds->getString() + battle.hud.turnTenths->getString());
    }
    EXPECT_GT(rolled.size(), 5u) << "a random value on every run";
    frames(1);
    EXPECT_EQ(battle.hud.turnSeconds->getString(), "12");
    EXPECT_EQ(battle.hud.turnTenths->getString(), ".5");
    // The tenths stand directly behind the seconds and so depend on the width of that label's
    // text.
    EXPECT_EQ(battle.hud.turnTenths->getPositionX(),
              battle.hud.turnSeconds->getPositionX() + battle.hud.turnSeconds->getContentSize().width);
}

TEST_F(PhaseTurnStartTest, TheBannersSlideOutWhenTheTapPhaseBegins) {
    QuestBattle& battle = startFirstTurn();
    runToTapPhase(battle);
    engine::Sprite& battleBanner = *battle.hud.battleBanner;
    engine::Sprite& startBanner = *battle.hud.startBanner;
    OutlinedLabel& label = *battle.hud.bannerLabel;
    EXPECT_EQ(battleBanner.getPosition(), engine::Vec2(320, 480));

    // Ten frames catch the slide half way, with the banners moving apart and fading.
    frames(10);
    EXPECT_GT(battleBanner.getPositionX(), 320);
    EXPECT_LT(startBanner.getPositionX(), 320);
    EXPECT_LT(battleBanner.getOpacity(), 255);
    EXPECT_LT(label.getOpacity(), 255);

    frames(12);
    EXPECT_EQ(battleBanner.getPosition(), engine::Vec2(640, 480));
    EXPECT_EQ(battleBanner.getOpacity(), 0);
    EXPECT_LT(startBanner.getPositionX(), 100);
    // The battle banner's slide ends by putting the labels away.
    EXPECT_FALSE(startBanner.isVisible());
    EXPECT_FALSE(label.isVisible());
    // The label is back at the centre although the stage start had shown it at a height of 405.
    EXPECT_EQ(label.getPosition(), engine::Vec2(320, 480));
}

}  // namespace
}  // namespace quest_test
