// The host data held module-wide: tuning values, master-data tables, the
// registered quest battle layer and the platform settings.
#pragma once

#include <string>

namespace engine {
class Array;
class Dictionary;
class String;
}  // namespace engine

class QuestBattle;

// Values that setNull and nativeEnd put back.
inline constexpr int kHostIdUnset = -9999;      // i_Stage, i_EnemyId
inline constexpr int kStartHpUnset = -1;        // i_StartHP
inline constexpr int kDefaultContinuePrice = 5; // i_Consume_Gmemory

// Tuning values (seconds, factors and counts as the host gives them).
extern float i_TurnTime;
extern float i_TapTime;
extern float i_Slow_Time;
extern float i_RengekiUpTime;
extern float i_RengekiTime;
extern float i_Attack_Stop_Time;
extern float i_MissTapPenalty;
extern int i_ChainCombo_Max;
extern int i_TapSize;
extern int i_StartGroup;
extern int i_Stage;
extern int i_EnemyId;
extern int i_Gmemory;
extern int i_Consume_Gmemory;
extern int i_StartHP;
extern int i_game_Type;
// Opaque check text for the result URL; retained while set.
extern engine::String* i_ChkKey;
extern bool i_miss_to_ChainEnd;
extern bool i_Rengeki_DefElementOK;
extern bool i_ButtonAttackEnable;
extern bool i_AutoBalkan;
extern bool i_noEnemyChargeEffect;
extern bool i_noEnemyAfterDisable;
extern bool i_noBGFlag;
extern bool i_DebugEnable;
extern int i_launchCount_Max;
extern int i_FullCombo_Count;
extern int i_MyHPMAX;
extern int i_EnemyHPMAX;
extern int i_EnemySpeed;
extern int i_User_id;
extern int i_EnemyBall_Type;
extern float i_EnemyBall_arg1;
extern float i_EnemyBall_arg2;
extern float i_EnemyBall_arg3;
// Combo counter of the running battle; set-up clears it.
extern int noElementComboCount;

// Master-data tables: arrays of records (dictionaries of text), each retained
// while set; the raid state is one dictionary.
extern engine::Array* i_input_mbullet;
extern engine::Array* i_input_m_enemy_party;
extern engine::Array* i_input_m_enemy_move;
extern engine::Array* i_input_m_enemy_party_group;
extern engine::Array* i_input_m_game_stage;
extern engine::Array* i_input_m_enemy;
extern engine::Array* i_input_m_skill;
extern engine::Array* i_input_m_skill_detail;
extern engine::Array* i_input_m_tutorial_command;
extern engine::Array* i_input_m_game_config;
extern engine::Dictionary* i_input_m_raid_states;

// The running quest battle layer (not retained: the scene owns it).
extern QuestBattle* ref_nowLayer;

// Base URL of the image server that remote pictures and voices come from;
// empty until the host sets it.
const std::string& imageServerBaseUrl();
void setImageServerBaseUrl(std::string baseUrl);
