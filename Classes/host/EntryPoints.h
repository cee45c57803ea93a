// The module's entry points, as the host calls them. Every one validates its
// input and never lets an exception escape.
//
// The GL thread rule: from nativeInit to nativeEnd every entry point is called
// on one thread, the host's GL thread that calls nativeRender, with the
// host's GL ES 2 context current for nativeInit, nativeRender and nativeEnd.
// Debug builds report the first call from another thread (host/GlThreadCheck.h).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// A Java string array: elements may be null.
using HostStringArray = std::vector<std::optional<std::string>>;

// Launch and host channel.
void nativeInit(int width, int height);
void GDSetGameMode(int mode);
void setNull();
void nativeEnd();
void nativeReturnContinue();

// Tuning values.
void nativeSetTurnTime(float value);
void nativeSetTapTime(float value);
void nativeSetSlowTime(float value);
void nativeSetRengekiUpTime(float value);
void nativeSetRengekiTime(float value);
void nativeSetAttackStopTime(float value);
void nativeSetMissTapPenalty(float value);
void nativeSetChainComboMax(int value);
void nativeSetTapSize(int value);
void nativeSetStartGroup(int value);
void nativeSetStage(int value);
void nativeSetEnemyPartyId(int value);
void nativeSetGMemory(int value);
void nativeSetConsumeGmemory(int value);
void nativeSetStartHP(int value);
void nativeSetGameType(int value);
void nativeSetChkKey(const std::string& text);
void nativeSetMutekiFlag(int flag);
void nativeSetMisstoChainEnd(int flag);
void nativeSetRengekiDefElementOK(int flag);
void nativeSetButtonAttackEnable(int flag);
void nativeSetAutoBalkan(int flag);
void nativeSetNoEnemyChargeEffect(int flag);
void nativeSetNoEnemyAfterDisable(int flag);
void nativeSetNoBGFlag(int flag);
void nativeSetDebugEnable(int flag);
void nativeSetBGMVolume(float volume);
void nativeSetSEVolume(float volume);
void nativeSetEnableLoadingView(int flag);
void nativeAddReloadCharaNumber(const std::string& text);
void nativeSetLaunchCountMax(int value);
void nativeSetFullComboCount(int value);
void nativeSetMyHPMAX(int value);
void nativeSetEnemyHPMAX(int value);
void nativeSetEnemySpeed(int value);
void nativeSetUserId(int value);
void nativeSetEnemyBallParam(const HostStringArray& values);

// Master data.
void nativeAddMSkill(const HostStringArray& values);
void nativeAddMSkillDetail(const HostStringArray& values);
void nativeAddMBullet(const HostStringArray& values);
void nativeAddMRaidStates(const HostStringArray& values);
void nativeAddMFriendParty(const HostStringArray& values);
void nativeAddMEnemyMove(const HostStringArray& idAndRank, int count, const HostStringArray& args);
void nativeAddMEnemyPartyGroup(const HostStringArray& id, int count, const HostStringArray& partyIds);
void nativeAddMGameStage(const std::string& json);
void nativeAddMEnemy(const std::string& json);
void nativeAddMEnemyParty(const std::string& json);
void nativeAddMGameConfig(const std::string& json);
void nativeAddMTutorialCommand(const std::string& json);

// Platform side: frames, touches (surface pixels), background and foreground,
// and the settings every hosted engine needs.
//
// Drawing: when a GL context is current at nativeInit, the module draws every
// nativeRender into the context current then, and opens nothing of its own.
// A context lost in the background: the host calls nativeInit again with its
// new context current, and textures upload again from their pixels before the
// next frame draws them. A host that only calls nativeOnResume is served by the
// next frame's check that the context still holds the module's objects; the
// call to nativeInit is the sure signal.
void nativeRender();
void nativeTouchesBegin(int id, float x, float y);
void nativeTouchesMove(int id, float x, float y);
void nativeTouchesEnd(int id, float x, float y);
void nativeTouchesCancel(int id, float x, float y);
void nativeOnPause();
void nativeOnResume();
void nativeSetResourceRoot(const std::string& path);
void nativeSetWritablePath(const std::string& path);
void nativeSetRandomSeed(int seed);
void nativeSetFrameStep(float seconds);
void nativeSetImageServer(const std::string& baseUrl);
// The fixed result URL the player-versus-player battle hands over on close.
void nativeSetPvPResultUrl(const std::string& url);

// The table of every entry point by name and argument kinds, shared by the
// JNI registration and the desktop host-script reader.
namespace entry {

using NoArgs = void (*)();
using IntArg = void (*)(int);
using IntIntArgs = void (*)(int, int);
using FloatArg = void (*)(float);
using TextArg = void (*)(const std::string&);
using TextsArg = void (*)(const HostStringArray&);
using TextsCountTextsArgs = void (*)(const HostStringArray&, int, const HostStringArray&);
using TouchArgs = void (*)(int, float, float);
using Function = std::variant<NoArgs, IntArg, IntIntArgs, FloatArg, TextArg, TextsArg, TextsCountTextsArgs, TouchArgs>;

struct EntryPoint {
    const char* name;
    Function function;
};

const std::vector<EntryPoint>& all();
// The entry point of that name, or null.
const EntryPoint* find(const std::string& name);
// The JNI signature of the entry point's argument kinds, e.g. "(I)V".
const char* jniSignature(const Function& function);
// What the arguments must be, for error messages: e.g. "one integer".
const char* argumentDescription(const Function& function);

}  // namespace entry
