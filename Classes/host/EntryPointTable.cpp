/*
 * Maps the name of each host entry point to a typed pointer to its function, and turns that
 * pointer's type into a JNI signature or a readable argument description. The variant alternative
 * is fixed at compile time by the function's own parameter list, so both texts follow the
 * declaration. A caller looks an entry up by name or walks the whole table, then passes its
 * function on for either text.
 */
#include "host/EntryPoints.h"

#include <type_traits>

namespace entry {

namespace {
// The name text and the pointer come from one token, so they cannot disagree.
// ENTRY(nativeSetStage) gives "nativeSetStage" with an IntArg; a parameter list that matches no
// alternative of Function does not compile.
#define ENTRY(fn) EntryPoint{#fn, Function(&fn)}
// Filled during static initialisation, so another file's static initialiser may run before it and
// find it empty.
const std::vector<EntryPoint> kEntryPoints = {
    ENTRY(nativeInit),
    ENTRY(GDSetGameMode),
    ENTRY(setNull),
    ENTRY(nativeEnd),
    ENTRY(nativeReturnContinue),
    ENTRY(nativeSetTurnTime),
    ENTRY(nativeSetTapTime),
    ENTRY(nativeSetSlowTime),
    ENTRY(nativeSetRengekiUpTime),
    ENTRY(nativeSetRengekiTime),
    ENTRY(nativeSetAttackStopTime),
    ENTRY(nativeSetMissTapPenalty),
    ENTRY(nativeSetChainComboMax),
    ENTRY(nativeSetTapSize),
    ENTRY(nativeSetStartGroup),
    ENTRY(nativeSetStage),
    ENTRY(nativeSetEnemyPartyId),
    ENTRY(nativeSetGMemory),
    ENTRY(nativeSetConsumeGmemory),
    ENTRY(nativeSetStartHP),
    ENTRY(nativeSetGameType),
    ENTRY(nativeSetChkKey),
    ENTRY(nativeSetMutekiFlag),
    ENTRY(nativeSetMisstoChainEnd),
    ENTRY(nativeSetRengekiDefElementOK),
    ENTRY(nativeSetButtonAttackEnable),
    ENTRY(nativeSetAutoBalkan),
    ENTRY(nativeSetNoEnemyChargeEffect),
    ENTRY(nativeSetNoEnemyAfterDisable),
    ENTRY(nativeSetNoBGFlag),
    ENTRY(nativeSetDebugEnable),
    ENTRY(nativeSetBGMVolume),
    ENTRY(nativeSetSEVolume),
    ENTRY(nativeSetEnableLoadingView),
    ENTRY(nativeAddReloadCharaNumber),
    ENTRY(nativeSetLaunchCountMax),
    ENTRY(nativeSetFullComboCount),
    ENTRY(nativeSetMyHPMAX),
    ENTRY(nativeSetEnemyHPMAX),
    ENTRY(nativeSetEnemySpeed),
    ENTRY(nativeSetUserId),
    ENTRY(nativeSetEnemyBallParam),
    ENTRY(nativeAddMSkill),
    ENTRY(nativeAddMSkillDetail),
    ENTRY(nativeAddMBullet),
    ENTRY(nativeAddMRaidStates),
    ENTRY(nativeAddMFriendParty),
    ENTRY(nativeAddMEnemyMove),
    ENTRY(nativeAddMEnemyPartyGroup),
    ENTRY(nativeAddMGameStage),
    ENTRY(nativeAddMEnemy),
    ENTRY(nativeAddMEnemyParty),
    ENTRY(nativeAddMGameConfig),
    ENTRY(nativeAddMTutorialCommand),
    ENTRY(nativeRender),
    ENTRY(nativeTouchesBegin),
    ENTRY(nativeTouchesMove),
    ENTRY(nativeTouchesEnd),
    ENTRY(nativeTouchesCancel),
    ENTRY(nativeOnPause),
    ENTRY(nativeOnResume),
    ENTRY(nativeSetResourceRoot),
    ENTRY(nativeSetWritablePath),
    ENTRY(nativeSetRandomSeed),
    ENTRY(nativeSetFrameStep),
    ENTRY(nativeSetImageServer),
    ENTRY(nativeSetPvPResultUrl),
};
#undef ENTRY

// Left undefined on purpose: an alternative added to Function without a specialisation here stops
// the build at the visits below.
template <class T>
struct Kind;
template <> struct Kind<NoArgs> { static constexpr const char* jni = "()V"; static constexpr const char* text = "no arguments"; };
template <> struct Kind<IntArg> { static constexpr const char* jni = "(I)V"; static constexpr const char* text = "one integer"; };
template <> struct Kind<IntIntArgs> { static constexpr const char* jni = "(II)V"; static constexpr const char* text = "two integers"; };
template <> struct Kind<FloatArg> { static constexpr const char* jni = "(F)V"; static constexpr const char* text = "one number"; };
template <> struct Kind<TextArg> { static constexpr const char* jni = "(Ljava/lang/String;)V"; static constexpr const char* text = "one string"; };
template <> struct Kind<TextsArg> { static constexpr const char* jni = "([Ljava/lang/String;)V"; static constexpr const char* text = "one array of strings or nulls"; };
template <> struct Kind<TextsCountTextsArgs> {
    static constexpr const char* jni = "([Ljava/lang/String;I[Ljava/lang/String;)V";
    static constexpr const char* text = "an array of strings, an integer count and an array of strings";
};
template <> struct Kind<TouchArgs> { static constexpr const char* jni = "(IFF)V"; static constexpr const char* text = "an integer id and two numbers"; };
}  // namespace

const std::vector<EntryPoint>& all() { return kEntryPoints; }

// Compares the characters, case included, in a linear scan. The table never changes after
// start-up, so the returned pointer stays valid while the program runs.
const EntryPoint* find(const std::string& name) {
    for (const EntryPoint& e : kEntryPoints)
        if (name == e.name) return &e;
    return nullptr;
}

const char* jniSignature(const Function& function) {
    // The visit uses only the type of the held pointer and never calls the function. Taking `fn`
    // by value drops the const that the variant reference adds; with `auto&` the type would be a
    // const pointer and match no Kind. For nativeTouchesBegin it is TouchArgs, which gives
    // "(IFF)V".
    return std::visit([](auto fn) { return Kind<decltype(fn)>::jni; }, function);
}

const char* argumentDescription(const Function& function) {
    return std::visit([](auto fn) { return Kind<decltype(fn)>::text; }, function);
}

}  // namespace entry
