// The stage record at set-up: background, stage list, time limit, game type,
// boss values and the tutorial finger.
#include <string>
#include <utility>

#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"

namespace quest_test {
namespace {

// Starts a battle from a stage record and checks what the set-up derives from it: picture set,
// stage list, time limit, game type, boss scaling and tutorial finger. The fixture supplies one
// leader; each test then adds its host values, party groups and the stage record before
// startBattle(), since the set-up reads them there. The results are read from the battle's stage,
// phase and hud parts, from its child nodes and from the global i_game_Type, which both the host
// and the stage can determine.
class SetupStageTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        addFriend(101, 1, 1000, 100, 30, 1);
    }
    // Returns the ids as text in list order, so a comparison also checks the order. The cast is
    // unchecked and relies on the list holding engine::String objects and nothing else.
    std::vector<std::string> stagePartyIds(const QuestBattle& battle) {
        std::vector<std::string> ids;
        for (engine::Ref* id : *battle.stage.stagePartyIds) ids.push_back(static_cast<engine::String*>(id)->getText());
        return ids;
    }
};

struct BackgroundCase {
    std::string stage;
    int expectedSet;
};

class SetupBackgroundTest : public SetupStageTest, public ::testing::WithParamInterface<BackgroundCase> {};

// The chosen set is read from graphicId. The picture must also hang directly under the battle at
// depth 0, below the labels at 450 and the finger at 400.
TEST_P(SetupBackgroundTest, TheStagePicksThePictureSet) {
    nativeAddMGameStage(GetParam().stage);
    QuestBattle& battle = startBattle();
    ASSERT_TRUE(battle.background);
    EXPECT_EQ(battle.background->graphicId, GetParam().expectedSet);
    EXPECT_EQ(battle.background->getParent(), &battle);
    EXPECT_EQ(battle.background->getZOrder(), 0);
}

// Ids below 1000 fall back to set 2001: 15 and 999 do, while 1000 is taken as it stands.
INSTANTIATE_TEST_SUITE_P(
    Backgrounds, SetupBackgroundTest,
    ::testing::Values(BackgroundCase{R"({"enemy_party_group_id":1,"bg_image_id":15})", 2001},
                      BackgroundCase{R"({"enemy_party_group_id":1,"bg_image_id":2005})", 2005},
                      BackgroundCase{R"({"enemy_party_group_id":1,"bg_image_id":999})", 2001},
                      BackgroundCase{R"({"enemy_party_group_id":1,"bg_image_id":1000})", 1000},
                      // The picture set is read only with a party group.
                      BackgroundCase{R"({"bg_image_id":2005})", 2001}, BackgroundCase{R"({})", 2001}));

// The background object exists even when the host turns the picture off, so battle.background is
// not null here. It has no parent and keeps graphicId 0, although the record asks for 2005.
TEST_F(SetupStageTest, WithoutBackgroundTheLayerHoldsOneThatIsNeverShown) {
    nativeSetNoBGFlag(1);
    nativeAddMGameStage(R"({"enemy_party_group_id":1,"bg_image_id":2005})");
    QuestBattle& battle = startBattle();
    // Two frames pass first, so that a background attached late would be noticed too.
    frames(2);
    ASSERT_TRUE(battle.background);
    EXPECT_EQ(battle.background->getParent(), nullptr);
    EXPECT_EQ(battle.background->graphicId, 0);
}

TEST_F(SetupStageTest, ThePartyGroupOfTheStageGivesTheStageList) {
    addPartyGroup(7, {"701", "702", "703"});
    addPartyGroup(12, {"1201", "1202"});
    nativeAddMGameStage(R"({"enemy_party_group_id":7})");
    // The start group is an index counted from 0 into the stage list: 1 picks the second entry,
    // 702, and the count stays 3.
    nativeSetStartGroup(1);
    QuestBattle& battle = startBattle();
    EXPECT_EQ(stagePartyIds(battle), (std::vector<std::string>{"701", "702", "703"}));
    EXPECT_EQ(battle.stage.stageCount, 3);
    EXPECT_EQ(battle.stage.stageIndex, 1);
    EXPECT_EQ(battle.stage.partyId, 702);
    EXPECT_EQ(battle.phase.phaseTimer, 999) << "the first stage start does not wait";
    EXPECT_EQ(battle.phase.phaseStep, 0);
    EXPECT_TRUE(battle.phase.nextStageStartSchedule.on);
}

// The host's number 12 wins over the record's group 7. No start group is given, so the list begins
// at index 0 with party 1201.
TEST_F(SetupStageTest, TheHostsStageNumberSelectsThePartyGroup) {
    addPartyGroup(7, {"701"});
    addPartyGroup(12, {"1201", "1202"});
    nativeAddMGameStage(R"({"enemy_party_group_id":7})");
    nativeSetStage(12);
    QuestBattle& battle = startBattle();
    EXPECT_EQ(stagePartyIds(battle), (std::vector<std::string>{"1201", "1202"}));
    EXPECT_EQ(battle.stage.stageCount, 2);
    EXPECT_EQ(battle.stage.partyId, 1201);
}

TEST_F(SetupStageTest, AnUnknownGroupOrAStartOutsideTheListLeavesTheListEmpty) {
    // Group 8 was never added, -3 lies before the list, and 1 lies just past the end of a list
    // with one entry. A bad start is not moved to the nearest entry; the whole list is dropped.
    for (auto [groupId, startGroup] : {std::pair{8, 0}, std::pair{7, -3}, std::pair{7, 1}}) {
        // Each pass sets up its own session, so the groups and stage record of one case do not mix
        // with the next.
        nativeEnd();
        addFriend(101, 1, 1000, 100, 30, 1);
        addPartyGroup(7, {"701"});
        nativeAddMGameStage("{\"enemy_party_group_id\":" + std::to_string(groupId) + "}");
        nativeSetStartGroup(startGroup);
        QuestBattle& battle = startBattle();
        EXPECT_EQ(battle.stage.stageCount, 0) << "group " << groupId << ", start " << startGroup;
        EXPECT_EQ(battle.stage.stageIndex, 0);
        EXPECT_EQ(battle.stage.partyId, 0);
        EXPECT_TRUE(battle.phase.nextStageStartSchedule.on) << "the stage start reports the empty list";
    }
}

TEST_F(SetupStageTest, APositiveWholeTimeLimitMakesAChallengeWithItsLabel) {
    nativeAddMGameStage(R"({"time_limit_sec":90.5,"bg_bgm_id":2005})");
    QuestBattle& battle = startBattle();
    EXPECT_TRUE(battle.phase.challengeMode);
    // The fraction is kept: a limit of 90.5 stays 90.5 and is not cut to 90.
    EXPECT_EQ(battle.phase.challengeTime, 90.5f);
    EXPECT_EQ(battle.stage.stageBgmId, 2005);
    ASSERT_NE(battle.hud.timeLimitHolder, nullptr);
    EXPECT_EQ(battle.hud.timeLimitHolder->getParent(), &battle);
    EXPECT_EQ(battle.hud.timeLimitHolder->getZOrder(), 450);
    OutlinedLabel* label = battle.hud.timeLimitLabel;
    EXPECT_EQ(label->getParent(), battle.hud.timeLimitHolder);
    EXPECT_EQ(label->getString(), "TIME ???");
    EXPECT_EQ(label->getFontSize(), 23);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The anchor is the label's centre, so adding half its height puts the lower edge at 960 *
    // 0.93 = 892.8, whatever height the font gives.
    EXPECT_EQ(label->getPosition(), engine::Vec2(320, 960 * 0.93f + label->getContentSize().height * 0.5f));
}

// The whole part of 0.5 is 0, which counts as no limit, so neither the challenge mode nor its
// label comes up.
TEST_F(SetupStageTest, ATimeLimitBelowOneSecondIsNoLimit) {
    nativeAddMGameStage(R"({"time_limit_sec":0.5})");
    QuestBattle& battle = startBattle();
    EXPECT_FALSE(battle.phase.challengeMode);
    EXPECT_EQ(battle.hud.timeLimitLabel, nullptr);
    // The record names no music, and -1 marks that.
    EXPECT_EQ(battle.stage.stageBgmId, -1);
}

struct GameTypeCase {
    std::string stage;
    int hostGameType;
    int expectedGameType;
    bool scoreShown;
};

class SetupGameTypeTest : public SetupStageTest, public ::testing::WithParamInterface<GameTypeCase> {};

// The host's game type is set first and stands unless the stage replaces it, so the global is read
// only after the start.
TEST_P(SetupGameTypeTest, ASpecialStageSetsTheGameType) {
    nativeSetGameType(GetParam().hostGameType);
    nativeAddMGameStage(GetParam().stage);
    QuestBattle& battle = startBattle();
    EXPECT_EQ(i_game_Type, GetParam().expectedGameType);
    EXPECT_EQ(battle.hud.scoreLabel != nullptr, GetParam().scoreShown);
}

// Category 3 with sub-category 0 gives type 3 and the score label; sub-category 1 gives type 4
// without it. A missing sub-category is not read as 0: the third case keeps the host's 1.
// Sub-category 2 and category 1 leave the host's value alone too.
INSTANTIATE_TEST_SUITE_P(GameTypes, SetupGameTypeTest,
                         ::testing::Values(GameTypeCase{R"({"area_category":3,"sub_category":0})", 0, 3, true},
                                           GameTypeCase{R"({"area_category":3,"sub_category":1})", 0, 4, false},
                                           GameTypeCase{R"({"area_category":3})", 1, 1, false},
                                           GameTypeCase{R"({"area_category":1,"sub_category":0})", 0, 0, false},
                                           GameTypeCase{R"({"area_category":3,"sub_category":2})", 5, 5, false}));

TEST_F(SetupStageTest, AChallengeShowsItsScoreAndKeepsItsRankValues) {
    nativeAddMGameStage(R"({"area_category":3,"sub_category":0,"rankup_geta":20,"rankup_value":7})");
    QuestBattle& battle = startBattle();
    // The rank starts at 1 although the record gives none; the two rank-up values are only stored
    // at this point.
    EXPECT_EQ(battle.stage.challengeRank, 1);
    EXPECT_EQ(battle.stage.rankupGeta, 20);
    EXPECT_EQ(battle.stage.rankupValue, 7);
    OutlinedLabel* score = battle.hud.scoreLabel;
    EXPECT_EQ(score->getString(), "SCORE 100") << "no damage yet: the base score";
    EXPECT_EQ(score->getPosition(), engine::Vec2(10, 240));
    // With the anchor at (0, 0), the position above is the label's lower left corner, so a longer
    // score grows to the right.
    EXPECT_EQ(score->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(score->getZOrder(), 450);
    EXPECT_EQ(score->getFontSize(), 23);
}

// A group is taken whole or left at 0. The boss pair and the boss's four growth values are
// complete and arrive. The mid-boss has 150 hit points but no attack value, and three growth
// values of four, so even the values that were given are dropped.
TEST_F(SetupStageTest, BossValuesComeInCompleteGroupsOnly) {
    nativeAddMGameStage(
        R"({"mboss_hp_value":150,"boss_hp_value":200,"boss_atk_value":300,)"
        R"("battleup_boss_hp":1,"battleup_boss_atk":2,"battleup_boss_hp_max":3,"battleup_boss_atk_max":4,)"
        R"("battleup_mboss_hp":5,"battleup_mboss_atk":6,"battleup_mboss_hp_max":7})");
    QuestBattle& battle = startBattle();
    const StageScaling& scaling = battle.stage.stageScaling;
    EXPECT_EQ(scaling.mbossHpValue, 0) << "the mid-boss pair lacks its attack value";
    EXPECT_EQ(scaling.bossHpValue, 200);
    EXPECT_EQ(scaling.bossAtkValue, 300);
    EXPECT_EQ(scaling.battleupBossAtkMax, 4);
    EXPECT_EQ(scaling.battleupMbossHp, 0) << "the mid-boss growth lacks one of its four values";
}

TEST_F(SetupStageTest, ATutorialStageGetsAHiddenFingerAndStartsItsScript) {
    // The time is given as text and becomes the timer's number: "2.5" starts the script timer at
    // 2.5.
    nativeAddMTutorialCommand(R"([{"1":[{"cmd_id":"0","time":"2.5"}]}])");
    nativeAddMGameStage(R"({"area_category":2})");
    QuestBattle& battle = startBattle();
    ASSERT_TRUE(battle.fingerPointer);
    EXPECT_EQ(battle.fingerPointer->getParent(), &battle);
    EXPECT_FALSE(battle.fingerPointer->isVisible());
    // The anchor is the middle of the picture's top edge, so the finger hangs below the position
    // it is given.
    EXPECT_EQ(battle.fingerPointer->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(battle.fingerPointer->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(battle.fingerPointer->getZOrder(), 400);
    EXPECT_TRUE(battle.phase.tutorialCommandSchedule.on);
    EXPECT_FLOAT_EQ(battle.phase.tutorialCommandSchedule.timer, 2.5f);
}

// The script is read on any stage, as the count of 1 shows; it is the stage's category that
// decides whether the finger and the timer appear. The script here is a nested list, where the
// test above uses an object with a key.
TEST_F(SetupStageTest, AnOrdinaryStageHasNoFingerAndNoScriptTimer) {
    nativeAddMTutorialCommand(R"([[{"cmd_id":"0","time":"2.5"}]])");
    nativeAddMGameStage(R"({"area_category":1})");
    QuestBattle& battle = startBattle();
    EXPECT_FALSE(battle.fingerPointer);
    EXPECT_FALSE(battle.phase.tutorialCommandSchedule.on);
    EXPECT_EQ(battle.tutorialScript->count(), 1u);
}

}  // namespace
}  // namespace quest_test
