/*
 * Replays a script's calls without running a frame, then prints the host's state as JSON. The
 * calls leave their results in globals and in the shared GameData, which hostDataJson() reads
 * afterwards, so the output depends on what has run before it. Each value goes through a `field`
 * overload picked by its C++ type, and tables are walked recursively by writeRecord().
 */
#include "desktop/HostDataDump.h"

#include "desktop/JsonText.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"

namespace desktop {

namespace {

// A host record as JSON: text stays text, arrays and dictionaries keep their
// shape (dictionary keys in ascending order), null stays null.
void writeRecord(JsonWriter& json, const engine::Ref* object) {
    // A dynamic_cast of a null pointer gives null, so a null object fails all three casts and
    // reaches the last branch. An object of any other class ends there too and is also written as
    // null.
    if (auto* text = dynamic_cast<const engine::String*>(object)) {
        json.string(text->getText());
    } else if (auto* array = dynamic_cast<const engine::Array*>(object)) {
        json.beginArray();
        for (const engine::Ref* item : *array) writeRecord(json, item);
        json.endArray();
    } else if (auto* dictionary = dynamic_cast<const engine::Dictionary*>(object)) {
        json.beginObject();
        for (const auto& [key, value] : dictionary->items()) {
            json.key(key);
            writeRecord(json, value);
        }
        json.endObject();
    } else {
        json.null();
    }
}

void field(JsonWriter& json, const char* name, float value) {
    json.key(name);
    json.number(value);
}
void field(JsonWriter& json, const char* name, int value) {
    json.key(name);
    json.integer(value);
}
// A bool matches this overload exactly and prints as true or false. Without it, the value would be
// promoted to int and print as 1 or 0.
void field(JsonWriter& json, const char* name, bool value) {
    json.key(name);
    json.boolean(value);
}
// Pointers to classes derived from Ref bind here, because a conversion to a base pointer ranks
// above one to bool. Without this overload a table would silently print as true or false.
void field(JsonWriter& json, const char* name, const engine::Ref* value) {
    json.key(name);
    writeRecord(json, value);
}

}  // namespace

// Compares the function itself, not the entry point's name. The call's entryPoint is dereferenced,
// so it must be set.
bool replayedByInspect(const HostCall& call) {
    static const entry::Function needsBattle[] = {&nativeInit, &nativeRender, &nativeTouchesBegin,
                                                   &nativeTouchesMove, &nativeTouchesEnd, &nativeTouchesCancel};
    for (const entry::Function& function : needsBattle)
        if (call.entryPoint->function == function) return false;
    return true;
}

std::string hostDataJson() {
    // Keys appear in the order of the statements below, so moving a line changes the output.
    JsonWriter json(true);
    json.beginObject();
    field(json, "i_TurnTime", i_TurnTime);
    field(json, "i_TapTime", i_TapTime);
    field(json, "i_Slow_Time", i_Slow_Time);
    field(json, "i_RengekiUpTime", i_RengekiUpTime);
    field(json, "i_RengekiTime", i_RengekiTime);
    field(json, "i_Attack_Stop_Time", i_Attack_Stop_Time);
    field(json, "i_MissTapPenalty", i_MissTapPenalty);
    field(json, "i_ChainCombo_Max", i_ChainCombo_Max);
    field(json, "i_TapSize", i_TapSize);
    field(json, "i_StartGroup", i_StartGroup);
    field(json, "i_Stage", i_Stage);
    field(json, "i_EnemyId", i_EnemyId);
    field(json, "i_Gmemory", i_Gmemory);
    field(json, "i_Consume_Gmemory", i_Consume_Gmemory);
    field(json, "i_StartHP", i_StartHP);
    field(json, "i_game_Type", i_game_Type);
    field(json, "i_ChkKey", i_ChkKey);
    field(json, "s_MutekiFlag", QuestBattle::s_MutekiFlag);
    field(json, "i_miss_to_ChainEnd", i_miss_to_ChainEnd);
    field(json, "i_Rengeki_DefElementOK", i_Rengeki_DefElementOK);
    field(json, "i_ButtonAttackEnable", i_ButtonAttackEnable);
    field(json, "i_AutoBalkan", i_AutoBalkan);
    field(json, "i_noEnemyChargeEffect", i_noEnemyChargeEffect);
    field(json, "i_noEnemyAfterDisable", i_noEnemyAfterDisable);
    field(json, "s_LowSpecFlag", QuestBattle::s_LowSpecFlag);
    field(json, "i_noBGFlag", i_noBGFlag);
    field(json, "i_DebugEnable", i_DebugEnable);
    field(json, "i_launchCount_Max", i_launchCount_Max);
    field(json, "i_FullCombo_Count", i_FullCombo_Count);
    field(json, "i_MyHPMAX", i_MyHPMAX);
    field(json, "i_EnemyHPMAX", i_EnemyHPMAX);
    field(json, "i_EnemySpeed", i_EnemySpeed);
    field(json, "i_User_id", i_User_id);
    field(json, "i_EnemyBall_Type", i_EnemyBall_Type);
    field(json, "i_EnemyBall_arg1", i_EnemyBall_arg1);
    field(json, "i_EnemyBall_arg2", i_EnemyBall_arg2);
    field(json, "i_EnemyBall_arg3", i_EnemyBall_arg3);

    const GameData* gameData = GameData::sharedGameData();
    field(json, "friendParty", gameData->friendParty);
    field(json, "reloadCharaNumbers", gameData->reloadCharaNumbers);
    field(json, "bgmVolume", gameData->bgmVolume);
    field(json, "seVolume", gameData->seVolume);
    field(json, "loadingViewEnabled", gameData->loadingViewEnabled);
    field(json, "gameMode", gameData->gameMode);

    field(json, "i_input_m_skill", i_input_m_skill);
    field(json, "i_input_m_skill_detail", i_input_m_skill_detail);
    field(json, "i_input_mbullet", i_input_mbullet);
    field(json, "i_input_m_enemy_move", i_input_m_enemy_move);
    field(json, "i_input_m_enemy_party_group", i_input_m_enemy_party_group);
    field(json, "i_input_m_raid_states", i_input_m_raid_states);
    field(json, "i_input_m_game_stage", i_input_m_game_stage);
    field(json, "i_input_m_enemy", i_input_m_enemy);
    field(json, "i_input_m_enemy_party", i_input_m_enemy_party);
    field(json, "i_input_m_game_config", i_input_m_game_config);
    field(json, "i_input_m_tutorial_command", i_input_m_tutorial_command);
    json.endObject();
    return json.text() + "\n";
}

void inspectScript(const HostScript& script, std::ostream& out) {
    // A refused call is skipped and does not end the replay: with setNull, nativeInit,
    // nativeSetTurnTime, the first and third still run. Only `calls` is walked; the script's
    // `input` events are not replayed.
    for (const HostCall& call : script.calls)
        if (replayedByInspect(call)) invoke(call);
    // No frame runs, so the release pool is drained here, as a frame's end would.
    engine::AutoreleasePool::current().drain();
    // Written after the drain, so the dump shows the data as it stands once pending releases have
    // happened.
    out << hostDataJson();
}

}  // namespace desktop
