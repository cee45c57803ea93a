// Entry points of the master data: string-array and JSON-carried tables.
#include "host/EntryPointGuard.h"
#include "host/EntryPoints.h"
#include "host/HostGlobals.h"
#include "host/MasterDataIntake.h"
#include "host/RecordLayouts.h"

namespace layout = host::layout;

// One call adds one record, its strings matched to the layout by position. Nothing is looked up
// first, so pushing the same id twice gives two records.
void nativeAddMSkill(const HostStringArray& values) {
    host::guardEntryPoint("nativeAddMSkill", [&] {
        host::appendStringRecord("nativeAddMSkill", i_input_m_skill, layout::kSkill, values);
    });
}

// Has its own table and does not consult the skills, so details and skills may arrive in either
// order.
void nativeAddMSkillDetail(const HostStringArray& values) {
    host::guardEntryPoint("nativeAddMSkillDetail", [&] {
        host::appendStringRecord("nativeAddMSkillDetail", i_input_m_skill_detail, layout::kSkillDetail, values);
    });
}

void nativeAddMBullet(const HostStringArray& values) {
    host::guardEntryPoint("nativeAddMBullet", [&] {
        // The table is passed by reference, so the first push can create it and set the global.
        host::appendStringRecord("nativeAddMBullet", i_input_mbullet, layout::kBullet, values);
    });
}

// Updates the single dictionary instead of appending: a later push overwrites the values, and an
// absent element removes its key.
void nativeAddMRaidStates(const HostStringArray& values) {
    host::guardEntryPoint("nativeAddMRaidStates", [&] { host::setRaidStates("nativeAddMRaidStates", values); });
}

// Members go into GameData, not into a global table, in the order they are pushed.
void nativeAddMFriendParty(const HostStringArray& values) {
    host::guardEntryPoint("nativeAddMFriendParty",
                          [&] { host::appendFriendPartyMember("nativeAddMFriendParty", values); });
}

// The list travels in its own array with its own count: with count 2 and five args, the first two
// are stored and the rest ignored.
void nativeAddMEnemyMove(const HostStringArray& idAndRank, int count, const HostStringArray& args) {
    host::guardEntryPoint("nativeAddMEnemyMove", [&] {
        host::appendCountedRecord("nativeAddMEnemyMove", i_input_m_enemy_move, layout::kEnemyMove, idAndRank,
                                  layout::kEnemyMoveList, count, args);
    });
}

// Built like an enemy move: count 3 with only two party ids stores both ids and reports the
// difference.
void nativeAddMEnemyPartyGroup(const HostStringArray& id, int count, const HostStringArray& partyIds) {
    host::guardEntryPoint("nativeAddMEnemyPartyGroup", [&] {
        host::appendCountedRecord("nativeAddMEnemyPartyGroup", i_input_m_enemy_party_group,
                                  layout::kEnemyPartyGroup, id, layout::kEnemyPartyGroupList, count, partyIds);
    });
}

// No layout applies here: the record keeps whatever keys the object has. Numbers become text, so
// 12 is stored as "12.000000".
void nativeAddMGameStage(const std::string& json) {
    host::guardEntryPoint("nativeAddMGameStage",
                          [&] { host::appendJsonRecord("nativeAddMGameStage", i_input_m_game_stage, json); });
}

// Rejected JSON is reported and leaves the enemies already pushed in place.
void nativeAddMEnemy(const std::string& json) {
    host::guardEntryPoint("nativeAddMEnemy", [&] { host::appendJsonRecord("nativeAddMEnemy", i_input_m_enemy, json); });
}

// Takes one object per call; an array of parties is refused, not split into records.
void nativeAddMEnemyParty(const std::string& json) {
    host::guardEntryPoint("nativeAddMEnemyParty",
                          [&] { host::appendJsonRecord("nativeAddMEnemyParty", i_input_m_enemy_party, json); });
}

// Repeated calls append, so the first config pushed stays at the front of the table.
void nativeAddMGameConfig(const std::string& json) {
    host::guardEntryPoint("nativeAddMGameConfig",
                          [&] { host::appendJsonRecord("nativeAddMGameConfig", i_input_m_game_config, json); });
}

// Takes an array where the other JSON entry points take an object, and replaces instead of
// appending: a script of four commands followed by one of two leaves two.
void nativeAddMTutorialCommand(const std::string& json) {
    host::guardEntryPoint("nativeAddMTutorialCommand",
                          [&] { host::replaceTutorialScript("nativeAddMTutorialCommand", json); });
}
