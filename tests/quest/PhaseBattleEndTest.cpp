// The end of the battle: the quest clear after the last stage, the time up
// of a challenge battle, and the end screen whose tap closes the battle.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/scene/Menu.h"
#include "host/HostChannel.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

using Command = std::pair<std::string, std::string>;

// The commands that close the battle, in the order they were sent.
std::vector<Command> closingCommands() {
    std::vector<Command> commands;
    // Host commands land in the same record as the message boxes, with the command as title and
    // its argument as message. Dispatch flags with another argument are skipped, because they do
    // not belong to the closing.
    for (const engine::MessageBox::Entry& entry : engine::MessageBox::recorded())
        if (entry.title == host::command::kSetResultUrl || entry.title == host::command::kEndActivity ||
            (entry.title == host::command::kSetDispatchFlag && entry.message == host::argument::kDispatchOn))
            commands.emplace_back(entry.title, entry.message);
    return commands;
}

class PhaseBattleEndTest : public PhaseTest {};

TEST_F(PhaseBattleEndTest, TheLastStageClearedEndsWithTheEndScreenAndATapClosesTheBattle) {
    addStandardParties();
    addStage({kFirstPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    killEnemies(battle);
    ASSERT_GT(framesUntil([&] { return battle.phase.questCleared; }), 0);
    EXPECT_EQ(battle.hud.bannerLabel->getString(), "Break the Enemy!!");
    EXPECT_FALSE(battle.phase.nextStageStartSchedule.on);
    EXPECT_EQ(battle.stage.stageNo, 2) << "the start after the last stage found no stage left";

    const int toEndScreen = framesUntil([&] { return battle.hud.endMenu != nullptr; });
    // Four seconds at 60 frames each are 240 frames, with one frame of tolerance for rounding in
    // the timers.
    EXPECT_NEAR(toEndScreen, 4 * 60, 1) << "the end screen 4 s after the clear";
    EXPECT_EQ(battle.sound->getCurrentBgm(), 1001) << "the clear music after the fade";
    EXPECT_EQ(battle.phase.battlePhase, phase::kBattleEnded);
    EXPECT_EQ(battle.hud.endMenu->getZOrder(), 500);
    OutlinedLabel& tapToEnd = *battle.hud.tapToEnd;
    EXPECT_TRUE(tapToEnd.isVisible());
    EXPECT_TRUE(tapToEnd.edge()->isVisible());
    // Thirty frames are half a second, one half of the blink. The bounds of 200 and 55 leave room
    // for the fade being a frame or so away from its peak or its low.
    frames(30);
    EXPECT_GT(tapToEnd.getOpacity(), 200) << "it blinks: in over 0.5 s";
    frames(30);
    EXPECT_LT(tapToEnd.getOpacity(), 55) << "and out over 0.5 s";
    // Nothing may be sent while the end screen merely shows; the tap is what closes the battle.
    EXPECT_TRUE(closingCommands().empty());

    tap(100, 800);
    // Comparing whole vectors checks the order as well: the dispatch flag, then the URL, then the
    // end of the activity.
    const std::vector<Command> expected = {{"setDispatchFlag", "true"},
                                           {"setResultUrl", battle.getResultUrl(true)->getText()},
                                           {"endActivity", "endActivity"}};
    EXPECT_EQ(closingCommands(), expected);
    // A second tap at another point must add no command, so the list is compared with the same
    // three entries.
    tap(500, 200);
    frames(2);
    EXPECT_EQ(closingCommands(), expected) << "the result is handed over once";
}

TEST_F(PhaseBattleEndTest, AChallengeEndsWhenItsTimeRunsOutInTheTapPhase) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId}, ",\"area_category\":3,\"sub_category\":0,\"time_limit_sec\":2.5");
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    // The challenge clock runs only in the tap phase, which ran once with the
    // turn start's last frame.
    EXPECT_NEAR(battle.phase.challengeTime, 2.5f - kStep, 1e-5f);

    // 2.5 s are 150 frames, and one of them was already spent on reaching the tap phase, which
    // leaves 149.
    const int toTimeUp = framesUntil([&] { return battle.phase.questCleared; });
    EXPECT_NEAR(toTimeUp, 149, 1);
    // Compared exactly, because the clock has to stop at zero and not run on to a small negative
    // value.
    EXPECT_EQ(battle.phase.challengeTime, 0);
    EXPECT_EQ(battle.phase.battlePhase, phase::kTapPhaseEnded);
    EXPECT_EQ(battle.hud.timeLimitLabel->getString(), "TIME 0");
    OutlinedLabel& banner = *battle.hud.bannerLabel;
    EXPECT_EQ(banner.getString(), " TIME UP!! ");
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.getOpacity(), 255);
    EXPECT_EQ(banner.getPosition(), engine::Vec2(320, 480));

    // After a time up the end screen comes in 2 s, or 120 frames, half the wait that follows a
    // cleared last stage.
    EXPECT_NEAR(framesUntil([&] { return battle.hud.endMenu != nullptr; }), 2 * 60, 1);
    tap(320, 480);
    EXPECT_EQ(closingCommands().size(), 3u);
}

}  // namespace
}  // namespace quest_test
