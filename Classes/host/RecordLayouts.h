// The keys of the string-array-carried master-data records, in the order of
// the host's array elements.
#pragma once

#include <array>

namespace host::layout {

inline constexpr std::array<const char*, 6> kSkill = {
    "chara_number", "id", "name", "about", "type", "skill_recast_time"};

inline constexpr std::array<const char*, 8> kSkillDetail = {
    "skill_id", "timing", "target", "target_attr", "effect", "value", "value2", "time_value"};

inline constexpr std::array<const char*, 10> kBullet = {
    "enemy_party_id", "shoot_time", "shoot_pos_x", "move_type", "attr",
    "enemy_id", "side", "arg1", "arg2", "arg3"};

inline constexpr std::array<const char*, 2> kEnemyMove = {"id", "rank"};
inline constexpr const char* kEnemyMoveList = "arg";

inline constexpr std::array<const char*, 1> kEnemyPartyGroup = {"id"};
inline constexpr const char* kEnemyPartyGroupList = "enemy_party_id";

inline constexpr std::array<const char*, 3> kRaidStates = {"guild_id", "enemy_id", "start_hp"};

inline constexpr std::array<const char*, 12> kFriendParty = {
    "card_id", "attr", "hp", "ap", "rp", "type", "skill_type", "skill_data",
    "user_id", "p_id", "nt_skill", "voice_id"};
// The friend party element that carries JSON text.
inline constexpr size_t kFriendPartyNtSkill = 10;

}  // namespace host::layout
