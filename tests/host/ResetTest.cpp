// setNull and nativeEnd: which values go back, and what happens to the tables.
#include "HostTest.h"
#include "engine/base/Ref.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"

namespace host_test {
namespace {

using ResetTest = HostTest;

// Moves every value that expectResetValues checks away from its reset value, so a reset that skips
// one shows up. Gmemory consumption, for example, is set to 9 while its reset value is 5. A value
// added to only one of the two functions tests nothing.
void pushEveryResetValue() {
    nativeSetStage(12);
    nativeSetEnemyPartyId(34);
    nativeSetGMemory(50);
    nativeSetStartHP(700);
    nativeSetConsumeGmemory(9);
    nativeSetChkKey("check");
    nativeSetGameType(3);
    nativeSetMutekiFlag(1);
    nativeSetBGMVolume(0.5f);
    nativeSetSEVolume(0.25f);
}

void pushValuesThatStay() {
    nativeSetTurnTime(10.5f);
    nativeSetChainComboMax(4);
    nativeSetDebugEnable(1);
    nativeSetEnableLoadingView(1);
    // Element 0 becomes i_EnemyBall_Type and elements 1 to 3 become arg1 to arg3, so "3.5" is what
    // expectValuesKept finds in arg3.
    nativeSetEnemyBallParam({"2", "1.5", "2.5", "3.5"});
    GDSetGameMode(7);
}

// The reset values differ from one setting to the next, so clearing everything to zero would not
// pass: the ids go to -9999, the start HP and both volumes to -1.
void expectResetValues() {
    EXPECT_EQ(i_Stage, -9999);
    EXPECT_EQ(i_EnemyId, -9999);
    EXPECT_EQ(i_Gmemory, 0);
    EXPECT_EQ(i_StartHP, -1);
    EXPECT_EQ(i_Consume_Gmemory, 5);
    // A null pointer and not an empty string, so whoever reads the key after a reset must test for
    // null first.
    EXPECT_EQ(i_ChkKey, nullptr);
    EXPECT_EQ(i_game_Type, 0);
    EXPECT_FALSE(QuestBattle::s_MutekiFlag);
    EXPECT_EQ(GameData::sharedGameData()->bgmVolume, -1.0f);
    EXPECT_EQ(GameData::sharedGameData()->seVolume, -1.0f);
}

void expectValuesKept() {
    EXPECT_EQ(i_TurnTime, 10.5f);
    EXPECT_EQ(i_ChainCombo_Max, 4);
    EXPECT_TRUE(i_DebugEnable);
    EXPECT_TRUE(GameData::sharedGameData()->loadingViewEnabled);
    EXPECT_EQ(i_EnemyBall_Type, 2);
    EXPECT_EQ(i_EnemyBall_arg3, 3.5f);
    EXPECT_EQ(GameData::sharedGameData()->gameMode, 7);
}

// Each call fills a different container, and together they cover the whole list in everyContainer.
// A new table needs an entry in both places.
void pushOneRecordIntoEveryTable() {
    nativeAddMSkill({"0", "101", "name", "about", "1", "10"});
    nativeAddMSkillDetail({"101", "1", "2", "3", "4", "5", "6", "7"});
    nativeAddMBullet({"1", "0.5", "320", "2", "3", "100001", "0", "1", "2", "3"});
    nativeAddMRaidStates({"1", "2", "3"});
    nativeAddMFriendParty({"10", "1", "100", "50", "20", "1", "", "", "-1", "-1", "[]", "-1"});
    nativeAddMEnemyMove({"5", "1"}, 2, {"1", "2"});
    nativeAddMEnemyPartyGroup({"1"}, 1, {"7"});
    nativeAddMGameStage(R"({"world_no":"1"})");
    nativeAddMEnemy(R"({"id":"1"})");
    nativeAddMEnemyParty(R"({"id":"7"})");
    nativeAddMGameConfig(R"({"tap_redius":"20"})");
    nativeAddMTutorialCommand(R"([[{"cmd_id":"1"}]])");
    nativeAddReloadCharaNumber("0");
}

// Every host container the module holds now (null where none is set).
std::vector<engine::Ref*> everyContainer() {
    // The list is a snapshot of plain pointers that own nothing. A reset changes the globals and
    // the GameData fields but not a list built earlier, so it must be built again afterwards.
    GameData* gameData = GameData::sharedGameData();
    return {i_input_mbullet,       i_input_m_enemy_party, i_input_m_enemy_move,         i_input_m_enemy_party_group,
            i_input_m_game_stage,  i_input_m_enemy,       i_input_m_skill,              i_input_m_skill_detail,
            i_input_m_raid_states, gameData->friendParty, gameData->reloadCharaNumbers, i_input_m_tutorial_command,
            i_input_m_game_config};
}

// Holds each container so that it outlives the module's reference.
std::vector<engine::RefPtr<engine::Ref>> holdEveryContainer() {
    // Without references of its own the test would count the contents of containers that the reset
    // may already have freed.
    std::vector<engine::RefPtr<engine::Ref>> held;
    for (engine::Ref* container : everyContainer()) held.emplace_back(container);
    return held;
}

// Returns elements for an array and keys for a dictionary, since raid state is a dictionary. The
// second cast is not tested, so the container must be non-null and one of these two types.
size_t countOf(const engine::Ref* container) {
    if (auto* array = dynamic_cast<const engine::Array*>(container)) return array->count();
    return dynamic_cast<const engine::Dictionary*>(container)->count();
}

void expectEveryContainerDropped() {
    for (const engine::Ref* container : everyContainer()) EXPECT_EQ(container, nullptr);
}

TEST_F(ResetTest, BothResetOnlyTheValuesThatHaveResetValues) {
    for (void (*reset)() : {&setNull, &nativeEnd}) {
        // The values are pushed again for each function, so nativeEnd cannot pass on the work
        // setNull did in the round before.
        pushEveryResetValue();
        pushValuesThatStay();
        reset();
        expectResetValues();
        expectValuesKept();
    }
}

TEST_F(ResetTest, SetNullDropsTheTablesButLeavesTheirRecords) {
    pushOneRecordIntoEveryTable();
    auto held = holdEveryContainer();
    // Stops the test here if a table was not created, because countOf below needs a real
    // container.
    for (const auto& container : held) ASSERT_TRUE(container);

    setNull();

    expectEveryContainerDropped();
    // setNull only lets go of its references, so another holder still sees the records.
    for (const auto& container : held) EXPECT_GT(countOf(container.get()), 0u);
}

TEST_F(ResetTest, NativeEndEmptiesTheTablesBeforeDroppingThem) {
    pushOneRecordIntoEveryTable();
    auto held = holdEveryContainer();

    nativeEnd();

    expectEveryContainerDropped();
    // Unlike after setNull, another holder of a table now finds it empty.
    for (const auto& container : held) EXPECT_EQ(countOf(container.get()), 0u);
}

TEST_F(ResetTest, TablesStartAgainAfterAReset) {
    nativeAddMSkill({"0", "1", "a", "b", "1", "5"});
    nativeEnd();
    nativeAddMSkill({"0", "2", "a", "b", "1", "5"});
    ASSERT_NE(i_input_m_skill, nullptr);
    // One record with id "2" shows that the record with id "1" did not come back with the new
    // table.
    ASSERT_EQ(i_input_m_skill->count(), 1u);
    EXPECT_EQ(textOf(recordAt(i_input_m_skill, 0), "id"), "2");
}

}  // namespace
}  // namespace host_test
