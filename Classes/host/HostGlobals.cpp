/*
 * Defines the module-wide host values in their load-time state. Entry points fill them, and
 * resetHostData() later puts back those that have reset values. The image server URL alone sits
 * behind functions instead of being a plain global.
 */
#include "host/HostGlobals.h"

#include <utility>

float i_TurnTime = 0;
float i_TapTime = 0;
float i_Slow_Time = 0;
float i_RengekiUpTime = 0;
float i_RengekiTime = 0;
float i_Attack_Stop_Time = 0;
float i_MissTapPenalty = 0;
int i_ChainCombo_Max = 0;
int i_TapSize = 0;
int i_StartGroup = 0;
// Starts at the same mark that resetHostData() restores, so a fresh load and a finished reset look
// alike to readers.
int i_Stage = kHostIdUnset;
int i_EnemyId = kHostIdUnset;
int i_Gmemory = 0;
int i_Consume_Gmemory = kDefaultContinuePrice;
int i_StartHP = kStartHpUnset;
int i_game_Type = 0;
engine::String* i_ChkKey = nullptr;
bool i_miss_to_ChainEnd = false;
bool i_Rengeki_DefElementOK = false;
bool i_ButtonAttackEnable = false;
bool i_AutoBalkan = false;
bool i_noEnemyChargeEffect = false;
bool i_noEnemyAfterDisable = false;
bool i_noBGFlag = false;
bool i_DebugEnable = false;
int i_launchCount_Max = 0;
int i_FullCombo_Count = 0;
int i_MyHPMAX = 0;
int i_EnemyHPMAX = 0;
int i_EnemySpeed = 0;
int i_User_id = 0;
int i_EnemyBall_Type = 0;
float i_EnemyBall_arg1 = 0;
float i_EnemyBall_arg2 = 0;
float i_EnemyBall_arg3 = 0;
int noElementComboCount = 0;

// Null until the first push creates the table. A set pointer owns one reference, so change it
// through assignRetained and not by plain assignment.
engine::Array* i_input_mbullet = nullptr;
engine::Array* i_input_m_enemy_party = nullptr;
engine::Array* i_input_m_enemy_move = nullptr;
engine::Array* i_input_m_enemy_party_group = nullptr;
engine::Array* i_input_m_game_stage = nullptr;
engine::Array* i_input_m_enemy = nullptr;
engine::Array* i_input_m_skill = nullptr;
engine::Array* i_input_m_skill_detail = nullptr;
engine::Array* i_input_m_tutorial_command = nullptr;
engine::Array* i_input_m_game_config = nullptr;
engine::Dictionary* i_input_m_raid_states = nullptr;

// Holds no reference, so it must be nulled before the layer is destroyed or it would dangle.
QuestBattle* ref_nowLayer = nullptr;

namespace {
// The static inside the function is built on the first call, so it is ready even for code that
// runs during the start-up of another source file.
std::string& imageServerBaseUrlStorage() {
    static std::string url;
    return url;
}
}  // namespace

const std::string& imageServerBaseUrl() { return imageServerBaseUrlStorage(); }

void setImageServerBaseUrl(std::string baseUrl) { imageServerBaseUrlStorage() = std::move(baseUrl); }
