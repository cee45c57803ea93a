// Entry points of the tuning values: each stores one value for the battle to read.
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "host/EntryPointGuard.h"
#include "host/EntryPoints.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "host/RetainedPointer.h"
#include "quest/QuestBattle.h"

namespace {

// Flags arrive as integers and only exactly 1 switches one on; 0, 2 and -1 all count as off.
constexpr int kFlagOn = 1;

// Turns away NaN and both infinities and reports them under the entry point's name. It stores
// nothing itself: the caller must skip its assignment on false, which is how the earlier value is
// kept.
bool isStorable(const char* entryPoint, float value) {
    if (std::isfinite(value)) return true;
    host::reportEntryPointProblem(entryPoint, "not a finite number; the value is kept");
    return false;
}

// Both the check and the assignment run inside the guarded call. Any finite number is stored as
// given, negative ones included, since no range is applied here.
void storeNumber(const char* entryPoint, float& global, float value) {
    host::guardEntryPoint(entryPoint, [&] {
        if (isStorable(entryPoint, value)) global = value;
    });
}

// Takes a pointer to member instead of a reference, so that the shared GameData is looked up
// inside the guarded call and not at the call site, and only once the value has passed the check.
void storeVolume(const char* entryPoint, float GameData::*volume, float value) {
    host::guardEntryPoint(entryPoint, [&] {
        if (isStorable(entryPoint, value)) GameData::sharedGameData()->*volume = value;
    });
}

// Needs no check like the one for floats, because an int has no NaN or infinity to keep out.
void storeInteger(const char* entryPoint, int& global, int value) {
    host::guardEntryPoint(entryPoint, [&] { global = value; });
}

// Writes the flag on each call, so a value other than 1 actively clears a flag that was set
// before.
void storeFlag(const char* entryPoint, bool& global, int flag) {
    host::guardEntryPoint(entryPoint, [&] { global = flag == kFlagOn; });
}

}  // namespace

// The text passed along is the name used in problem reports, so it has to match the function when
// an entry point is added or renamed.
void nativeSetTurnTime(float value) { storeNumber("nativeSetTurnTime", i_TurnTime, value); }
void nativeSetTapTime(float value) { storeNumber("nativeSetTapTime", i_TapTime, value); }
void nativeSetSlowTime(float value) { storeNumber("nativeSetSlowTime", i_Slow_Time, value); }
void nativeSetRengekiUpTime(float value) { storeNumber("nativeSetRengekiUpTime", i_RengekiUpTime, value); }
void nativeSetRengekiTime(float value) { storeNumber("nativeSetRengekiTime", i_RengekiTime, value); }
void nativeSetAttackStopTime(float value) { storeNumber("nativeSetAttackStopTime", i_Attack_Stop_Time, value); }
void nativeSetMissTapPenalty(float value) { storeNumber("nativeSetMissTapPenalty", i_MissTapPenalty, value); }

void nativeSetChainComboMax(int value) { storeInteger("nativeSetChainComboMax", i_ChainCombo_Max, value); }
void nativeSetTapSize(int value) { storeInteger("nativeSetTapSize", i_TapSize, value); }
void nativeSetStartGroup(int value) { storeInteger("nativeSetStartGroup", i_StartGroup, value); }
void nativeSetStage(int value) { storeInteger("nativeSetStage", i_Stage, value); }
// The value lands in i_EnemyId, which is the global to follow when tracing it.
void nativeSetEnemyPartyId(int value) { storeInteger("nativeSetEnemyPartyId", i_EnemyId, value); }
void nativeSetGMemory(int value) { storeInteger("nativeSetGMemory", i_Gmemory, value); }
void nativeSetConsumeGmemory(int value) { storeInteger("nativeSetConsumeGmemory", i_Consume_Gmemory, value); }
void nativeSetStartHP(int value) { storeInteger("nativeSetStartHP", i_StartHP, value); }
void nativeSetGameType(int value) { storeInteger("nativeSetGameType", i_game_Type, value); }
void nativeSetLaunchCountMax(int value) { storeInteger("nativeSetLaunchCountMax", i_launchCount_Max, value); }
void nativeSetFullComboCount(int value) { storeInteger("nativeSetFullComboCount", i_FullCombo_Count, value); }
void nativeSetMyHPMAX(int value) { storeInteger("nativeSetMyHPMAX", i_MyHPMAX, value); }
void nativeSetEnemyHPMAX(int value) { storeInteger("nativeSetEnemyHPMAX", i_EnemyHPMAX, value); }
void nativeSetEnemySpeed(int value) { storeInteger("nativeSetEnemySpeed", i_EnemySpeed, value); }
void nativeSetUserId(int value) { storeInteger("nativeSetUserId", i_User_id, value); }

// This flag is a static member of QuestBattle, so it can be set before a battle object exists.
void nativeSetMutekiFlag(int flag) { storeFlag("nativeSetMutekiFlag", QuestBattle::s_MutekiFlag, flag); }
void nativeSetMisstoChainEnd(int flag) { storeFlag("nativeSetMisstoChainEnd", i_miss_to_ChainEnd, flag); }
void nativeSetRengekiDefElementOK(int flag) {
    storeFlag("nativeSetRengekiDefElementOK", i_Rengeki_DefElementOK, flag);
}
void nativeSetButtonAttackEnable(int flag) { storeFlag("nativeSetButtonAttackEnable", i_ButtonAttackEnable, flag); }
void nativeSetAutoBalkan(int flag) { storeFlag("nativeSetAutoBalkan", i_AutoBalkan, flag); }
void nativeSetNoEnemyChargeEffect(int flag) {
    storeFlag("nativeSetNoEnemyChargeEffect", i_noEnemyChargeEffect, flag);
}
void nativeSetNoEnemyAfterDisable(int flag) {
    storeFlag("nativeSetNoEnemyAfterDisable", i_noEnemyAfterDisable, flag);
}
void nativeSetNoBGFlag(int flag) { storeFlag("nativeSetNoBGFlag", i_noBGFlag, flag); }
void nativeSetDebugEnable(int flag) { storeFlag("nativeSetDebugEnable", i_DebugEnable, flag); }

void nativeSetBGMVolume(float volume) { storeVolume("nativeSetBGMVolume", &GameData::bgmVolume, volume); }
void nativeSetSEVolume(float volume) { storeVolume("nativeSetSEVolume", &GameData::seVolume, volume); }

void nativeSetChkKey(const std::string& text) {
    // The global owns a reference to its string. assignRetained takes the new reference and gives
    // up the old one, so repeated calls do not pile up earlier strings.
    host::guardEntryPoint("nativeSetChkKey", [&] { host::assignRetained(i_ChkKey, engine::String::create(text)); });
}

// Switching the flag on also freezes a registered battle; switching it off only clears the flag
// and leaves pauseMenuOpen as it is. With no battle registered, just the flag changes.
void nativeSetEnableLoadingView(int flag) {
    host::guardEntryPoint("nativeSetEnableLoadingView", [&] {
        GameData* gameData = GameData::sharedGameData();
        gameData->loadingViewEnabled = flag == kFlagOn;
        // The registered battle freezes from its next frame until the hand-over.
        if (gameData->loadingViewEnabled && ref_nowLayer) ref_nowLayer->pauseMenuOpen = true;
    });
}

void nativeAddReloadCharaNumber(const std::string& text) {
    host::guardEntryPoint("nativeAddReloadCharaNumber", [&] {
        GameData* gameData = GameData::sharedGameData();
        // The list is created on first use and held by GameData through its own reference, so it
        // outlives this call.
        if (!gameData->reloadCharaNumbers) host::assignRetained(gameData->reloadCharaNumbers, engine::Array::create());
        // Appends without looking for duplicates, so the same text sent twice is listed twice.
        gameData->reloadCharaNumbers->addObject(engine::String::create(text));
    });
}

// Element 0 is the type, read as an integer, and elements 1 to 3 are the three arguments, read as
// decimals. For example, "2", null, "0.5" sets the type to 2 and the second argument to 0.5, and
// keeps the first and third.
void nativeSetEnemyBallParam(const HostStringArray& values) {
    host::guardEntryPoint("nativeSetEnemyBallParam", [&] {
        // Absent (null or missing) elements leave their value as it was.
        auto element = [&](size_t i) -> const std::optional<std::string>& {
            // The lambda returns a reference, so the empty value must be static to outlive the
            // call that returns it.
            static const std::optional<std::string> absent;
            // The bounds check lets the host send fewer than four elements; elements beyond the
            // fourth are never read.
            return i < values.size() ? values[i] : absent;
        };
        if (element(0)) i_EnemyBall_Type = engine::String::create(*element(0))->intValue();
        // The order of these pointers ties element i + 1 to argument i + 1.
        float* args[] = {&i_EnemyBall_arg1, &i_EnemyBall_arg2, &i_EnemyBall_arg3};
        for (size_t i = 0; i < 3; ++i)
            if (element(i + 1)) *args[i] = engine::String::create(*element(i + 1))->floatValue();
    });
}
