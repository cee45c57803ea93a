// The next stage start: its step timing, the stage list (laps of a challenge
// battle, the host's party override, a missing entry) and the stage banner.
#include <limits>
#include <string>
#include <vector>

#include "combat/EnemyStates.h"
#include "engine/scene/Sprite.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

// Runs real battles through the start of a stage and reads the outcome from the battle's state,
// the HUD nodes and the messages sent to the host. Log lines that begin with "[NextStage]" act as
// the clock: one comes with each party set up, so their number tells a test which stage has
// arrived. clearStage plays a stage to its end and stops when the next start is scheduled, so
// calls can be chained. Parties, stage lists and host choices are registered before startBattle.
class PhaseStageStartTest : public PhaseTest {
protected:
    size_t stageLogLines() const { return stageLines().size(); }
    static std::vector<std::string> stageLines() {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match only at the very start, so a line that
        // holds the mark further on is not counted.
        for (const std::string& line : hostMessages(host::command::kBattleLogAppend))
            if (line.rfind("[NextStage]", 0) == 0) lines.push_back(line);
        return lines;
    }
    // Runs the battle's current stage to its end: every enemy falls and the turn runs out.
    void clearStage(QuestBattle& battle) {
        // Enemies are killed in the tap phase, so that must be reached first. A fatal assertion
        // returns from the function it stands in, so a failed wait leaves this helper but not the
        // calling test.
        runToTapPhase(battle);
        killEnemies(battle);
        ASSERT_GT(framesUntil([&] { return battle.phase.nextStageStartSchedule.on; }), 0);
    }
};

// Seven frames run in all, one for each of steps 0 to 6. The checks between them pin the frame in
// which an effect first shows, so a step moved by one frame fails here.
TEST_F(PhaseStageStartTest, TheFirstStageStartRunsOneStepPerFrame) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    OutlinedLabel& banner = *battle.hud.bannerLabel;

    frames(1);  // step 0
    EXPECT_EQ(battle.stage.stageNo, 0);
    frames(1);  // step 1: the stage start
    EXPECT_EQ(battle.stage.stageNo, 1);
    // The counter is the one-based stage number over the length of the stage list, both with two
    // digits; the blanks at the ends belong to the text.
    EXPECT_EQ(banner.getString(), " 01/02 ");
    frames(2);  // steps 2 and 3
    EXPECT_EQ(stageLogLines(), 0u);
    frames(1);  // step 4: the party
    EXPECT_EQ(stageLines(), std::vector<std::string>{"[NextStage]Memory=[mem] partycount=1"});
    ASSERT_EQ(enemiesOf(battle).size(), 1u);
    EXPECT_FALSE(battle.hud.battleBanner->isVisible());
    frames(1);  // step 5: the banner
    EXPECT_TRUE(battle.hud.battleBanner->isVisible());
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.getPosition(), engine::Vec2(320, 405));
    // Checked one frame early as well, to prove that the turn waits for the step after the banner.
    EXPECT_FALSE(battle.phase.turnStartSchedule.on);
    frames(1);  // step 6: the turn starts
    EXPECT_TRUE(battle.phase.turnStartSchedule.on);
    EXPECT_FALSE(battle.phase.nextStageStartSchedule.on);
    EXPECT_EQ(battle.phase.battlePhase, phase::kTurnStart);
}

TEST_F(PhaseStageStartTest, TheBannersSlideInFromBothSides) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId});
    QuestBattle& battle = startBattle();
    // Six frames run steps 0 to 5, so the banners have just been shown and are still on their way,
    // one on either side of x = 320.
    frames(6);
    engine::Sprite& battleBanner = *battle.hud.battleBanner;
    engine::Sprite& startBanner = *battle.hud.startBanner;
    EXPECT_EQ(battleBanner.getScale(), 1.5f);
    EXPECT_LT(battleBanner.getPositionX(), 320);
    EXPECT_GT(startBanner.getPositionX(), 320);

    // At 60 frames a second these 20 frames are 0.33 s, just past the slide, so both banners rest
    // on the same point.
    frames(20);  // 0.3 s
    EXPECT_EQ(battleBanner.getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(startBanner.getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(battleBanner.getOpacity(), 255);
    EXPECT_EQ(battle.hud.bannerLabel->getOpacity(), 255);
    EXPECT_EQ(enemiesOf(battle)[0]->getOpacity(), 255) << "the enemy faded in";
}

TEST_F(PhaseStageStartTest, ALaterStageStartTakesAboutTwoSeconds) {
    addStandardParties();
    // The last stage brings the boss arrival; the second of three does not.
    addStage({kFirstPartyId, kSecondPartyId, kFirstPartyId});
    QuestBattle& battle = startBattle();
    clearStage(battle);
    EXPECT_EQ(battle.stage.stageIndex, 1);
    EXPECT_EQ(battle.results.coinTotal, 70 + 300) << "the party's coins and its coin drop";
    EXPECT_EQ(battle.results.expTotal, 40);

    // framesUntil counts from its own call, so the second wait is added to the first. At 60 frames
    // a second, 60 and 120 frames are 1 s and 2 s, give or take two frames. The first stage wrote
    // one log line already, hence the wait for two.
    const int toParty = framesUntil([&] { return stageLogLines() == 2; });
    const int toTurn = toParty + framesUntil([&] { return battle.phase.turnStartSchedule.on; });
    EXPECT_NEAR(toParty, 60, 2) << "the party comes after 1 s";
    EXPECT_NEAR(toTurn, 120, 2) << "the turn starts after 2 s";
    EXPECT_EQ(stageLines().back(), "[NextStage]Memory=[mem] partycount=2");
    EXPECT_EQ(battle.hud.bannerLabel->getString(), " 02/03 ");
    // enemyNumber is the enemy id's last three digits: an id of 401001 would give 1.
    EXPECT_EQ(enemiesOf(battle)[0]->enemyNumber, kEnemyY % 1000);
}

TEST_F(PhaseStageStartTest, AChallengeBattleLapsItsStagesInsteadOfClearing) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId},
             ",\"area_category\":3,\"sub_category\":0,\"time_limit_sec\":1000,\"rankup_value\":1");
    QuestBattle& battle = startBattle();
    EXPECT_EQ(battle.stage.challengeRank, 1);
    // Two clears walk the list of two once: index 0, then 1, then 0 again. The third log line
    // therefore belongs to the first stage of the second lap, where the rank has gone from 1 to 2.
    clearStage(battle);
    clearStage(battle);
    ASSERT_GT(framesUntil([&] { return stageLogLines() == 3; }), 0);

    EXPECT_FALSE(battle.phase.questCleared);
    EXPECT_EQ(battle.stage.stageIndex, 0);
    EXPECT_EQ(battle.stage.challengeRank, 2);
    EXPECT_EQ(battle.stage.partyId, kFirstPartyId);
    EXPECT_EQ(battle.hud.bannerLabel->getString(), "") << "a challenge stage shows no stage counter";
    EXPECT_TRUE(hostMessages(host::command::kEndActivity).empty());
}

TEST_F(PhaseStageStartTest, TheHostsPartyOverridesEveryStage) {
    addStandardParties();
    // Both entries name the first party, so an enemy of the second can come only from the host's
    // override.
    addStage({kFirstPartyId, kFirstPartyId});
    nativeSetEnemyPartyId(kSecondPartyId);
    QuestBattle& battle = startBattle();
    for (int stageNo = 1; stageNo <= 2; ++stageNo) {
        ASSERT_GT(framesUntil([&] { return stageLogLines() == static_cast<size_t>(stageNo); }), 0);
        EXPECT_EQ(battle.stage.partyId, kSecondPartyId) << "stage " << stageNo;
        ASSERT_EQ(enemiesOf(battle).size(), 1u);
        EXPECT_EQ(enemiesOf(battle)[0]->enemyNumber, kEnemyY % 1000) << "stage " << stageNo;
        // The second stage is the last one; clearing it too would end the quest instead of
        // starting a stage.
        if (stageNo == 1) clearStage(battle);
    }
}

// A stage list the battle cannot start in: the host's first stage or group
// choice, as nativeSetStartGroup and nativeSetStage give them.
struct UnusableListCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<int> partyIds;
    // Zero-based index into the party list of the stage to begin with.
    int startGroup;
    // Id of a party group to use in place of the stage's own; kNoStage leaves the choice to the
    // stage.
    int stage;
};

class PhaseUnusableStageListTest : public PhaseStageStartTest,
                                   public ::testing::WithParamInterface<UnusableListCase> {};

TEST_P(PhaseUnusableStageListTest, ShowsError204AndNeverClearsTheQuest) {
    addStandardParties();
    addStage(GetParam().partyIds);
    nativeSetStartGroup(GetParam().startGroup);
    nativeSetStage(GetParam().stage);
    QuestBattle& battle = startBattle();
    // A normal first start needs seven frames, so 120 leave ample time for a party to appear by
    // mistake. The tap then shows that no end screen is waiting to hand over a result.
    frames(120);
    tap(320, 480);
    frames(10);

    // Comparing the whole list also proves that the error is shown once, not again on later
    // frames.
    EXPECT_EQ(errorTitles(), std::vector<std::string>{host::errorCodeTitle(204)});
    EXPECT_FALSE(battle.phase.questCleared);
    EXPECT_FALSE(battle.phase.nextStageStartSchedule.on);
    EXPECT_EQ(stageLogLines(), 0u) << "no party is set up";
    EXPECT_TRUE(enemiesOf(battle).empty());
    EXPECT_EQ(battle.hud.endMenu, nullptr);
    EXPECT_TRUE(hostMessages(host::command::kSetResultUrl).empty()) << "no result is handed over";
}

// The extremes catch arithmetic done on the host's number before its range is checked: kIntMax + 1
// overflows a signed int.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kNoStage = kHostIdUnset;

// With two parties the valid starts are 0 and 1, so a start of 2 is the first one outside the
// list.
INSTANTIATE_TEST_SUITE_P(
    Lists, PhaseUnusableStageListTest,
    ::testing::Values(UnusableListCase{"EmptyList", {}, 0, kNoStage},
                      UnusableListCase{"StartAtTheEnd", {kFirstPartyId, kSecondPartyId}, 2, kNoStage},
                      UnusableListCase{"StartBeyondTheEnd", {kFirstPartyId}, 5, kNoStage},
                      UnusableListCase{"StartBeforeTheList", {kFirstPartyId}, -1, kNoStage},
                      UnusableListCase{"StartAtIntMax", {kFirstPartyId}, kIntMax, kNoStage},
                      UnusableListCase{"StartAtIntMin", {kFirstPartyId}, kIntMin, kNoStage},
                      UnusableListCase{"UnknownGroup", {kFirstPartyId}, 0, kGroupId + 1},
                      UnusableListCase{"GroupAtIntMax", {kFirstPartyId}, 0, kIntMax},
                      UnusableListCase{"GroupAtIntMin", {kFirstPartyId}, 0, kIntMin}),
    [](const ::testing::TestParamInfo<UnusableListCase>& info) { return std::string(info.param.name); });

TEST_F(PhaseStageStartTest, TheHostsFirstStageAndGroupAreTaken) {
    addStandardParties();
    addPartyGroup(kGroupId + 1, {std::to_string(kSecondPartyId), std::to_string(kFirstPartyId)});
    addStage({kFirstPartyId});
    nativeSetStage(kGroupId + 1);
    // Start 1 picks the second entry of the host's group, kFirstPartyId, which explains index 1, "
    // 02/02 " and kEnemyX below. The stage's own list has a single entry, where a start of 1 would
    // be out of range, so the test passes only if the group is replaced before the start is
    // applied.
    nativeSetStartGroup(1);
    QuestBattle& battle = startBattle();
    ASSERT_GT(framesUntil([&] { return stageLogLines() == 1; }), 0);
    EXPECT_TRUE(errorTitles().empty());
    EXPECT_EQ(battle.stage.stageIndex, 1);
    EXPECT_EQ(battle.hud.bannerLabel->getString(), " 02/02 ");
    ASSERT_EQ(enemiesOf(battle).size(), 1u);
    EXPECT_EQ(enemiesOf(battle)[0]->enemyNumber, kEnemyX % 1000);
}

}  // namespace
}  // namespace quest_test
