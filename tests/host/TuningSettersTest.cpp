// The tuning setters: flags, numbers, the check key, the ball parameters and the reload list.
#include <cmath>
#include <limits>

#include "HostTest.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"

namespace host_test {
namespace {

using TuningSettersTest = HostTest;

// One row ties a setter to a function that reads its flag, so flags kept in globals, in
// QuestBattle and in GameData go through the same loop. The name only labels failures.
struct FlagSetter {
    const char* name;
    void (*set)(int);
    bool (*flag)();
};

// The lambdas read the flag when they are called, not when this table is built, so GameData is not
// touched during static initialization.
const FlagSetter kFlagSetters[] = {
    {"nativeSetMutekiFlag", &nativeSetMutekiFlag, [] { return QuestBattle::s_MutekiFlag; }},
    {"nativeSetMisstoChainEnd", &nativeSetMisstoChainEnd, [] { return i_miss_to_ChainEnd; }},
    {"nativeSetRengekiDefElementOK", &nativeSetRengekiDefElementOK, [] { return i_Rengeki_DefElementOK; }},
    {"nativeSetButtonAttackEnable", &nativeSetButtonAttackEnable, [] { return i_ButtonAttackEnable; }},
    {"nativeSetAutoBalkan", &nativeSetAutoBalkan, [] { return i_AutoBalkan; }},
    {"nativeSetNoEnemyChargeEffect", &nativeSetNoEnemyChargeEffect, [] { return i_noEnemyChargeEffect; }},
    {"nativeSetNoEnemyAfterDisable", &nativeSetNoEnemyAfterDisable, [] { return i_noEnemyAfterDisable; }},
    {"nativeSetNoBGFlag", &nativeSetNoBGFlag, [] { return i_noBGFlag; }},
    {"nativeSetDebugEnable", &nativeSetDebugEnable, [] { return i_DebugEnable; }},
    {"nativeSetEnableLoadingView", &nativeSetEnableLoadingView,
     [] { return GameData::sharedGameData()->loadingViewEnabled; }},
};

TEST_F(TuningSettersTest, OnlyOneSetsAFlag) {
    for (const FlagSetter& setter : kFlagSetters) {
        SCOPED_TRACE(setter.name);
        // The order matters: 2 and 257 each follow a 1, so they must switch a set flag off and not
        // merely leave it alone. 257 has 1 as its lowest byte, so a setter that narrowed the
        // argument to 8 bits would wrongly see 1.
        for (int argument : {1, 2, 0, -1, 1, 256 + 1}) {
            setter.set(argument);
            EXPECT_EQ(setter.flag(), argument == 1) << "argument " << argument;
        }
    }
}

// Negative numbers pass through without clamping, as -0.5 and -7 show. The fractions used are
// exact in binary, so plain equality is enough.
TEST_F(TuningSettersTest, NumbersAreStoredAsGiven) {
    nativeSetTurnTime(12.25f);
    nativeSetMissTapPenalty(-0.5f);
    nativeSetTapSize(40);
    nativeSetUserId(-7);
    nativeSetBGMVolume(0.75f);
    EXPECT_EQ(i_TurnTime, 12.25f);
    EXPECT_EQ(i_MissTapPenalty, -0.5f);
    EXPECT_EQ(i_TapSize, 40);
    EXPECT_EQ(i_User_id, -7);
    EXPECT_EQ(GameData::sharedGameData()->bgmVolume, 0.75f);
}

TEST_F(TuningSettersTest, ANumberThatIsNotFiniteKeepsThePreviousValue) {
    nativeSetTurnTime(10);
    nativeSetSEVolume(0.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        nativeSetTurnTime(bad);
        nativeSetSEVolume(bad);
    }
    // Had a NaN been stored, this would fail too, since NaN equals nothing.
    EXPECT_EQ(i_TurnTime, 10.0f);
    EXPECT_EQ(GameData::sharedGameData()->seVolume, 0.5f);
}

TEST_F(TuningSettersTest, TheCheckKeyIsACopyReplacedByTheNextOne) {
    nativeSetChkKey("first");
    // A second reference keeps the first key alive after the module replaces it, so its text and
    // count can still be read.
    engine::RefPtr<engine::String> first = i_ChkKey;
    nativeSetChkKey("second key");
    // Releases what the pool still holds. The new key must survive this on the module's own
    // reference, and the old key's count below would otherwise include references waiting in the
    // pool.
    engine::AutoreleasePool::current().drain();
    ASSERT_NE(i_ChkKey, nullptr);
    EXPECT_EQ(i_ChkKey->getText(), "second key");
    EXPECT_EQ(first->getText(), "first");
    EXPECT_EQ(first->referenceCount(), 1u) << "the module dropped the previous key";
}

TEST_F(TuningSettersTest, EnemyBallParamLeavesAbsentElementsAlone) {
    nativeSetEnemyBallParam({"1", "2.5", "3.5", "4.5"});
    // Null and unreadable text differ: the null keeps arg2 at 3.5, while "abc" overwrites 4.5 with
    // 0. The type is an integer, so "7.9" loses its fraction and gives 7, and "1e1" is read as 10.
    nativeSetEnemyBallParam({"7.9", "1e1", std::nullopt, "abc"});
    EXPECT_EQ(i_EnemyBall_Type, 7);
    EXPECT_EQ(i_EnemyBall_arg1, 10.0f);
    EXPECT_EQ(i_EnemyBall_arg2, 3.5f);
    EXPECT_EQ(i_EnemyBall_arg3, 0.0f) << "text that is not a number reads 0";

    // The null at index 0 does not stop the elements after it: the type stays 7 and arg1 goes from
    // 10 to 5.
    nativeSetEnemyBallParam({std::nullopt, "5"});
    EXPECT_EQ(i_EnemyBall_Type, 7);
    EXPECT_EQ(i_EnemyBall_arg1, 5.0f);
    EXPECT_EQ(i_EnemyBall_arg2, 3.5f) << "a short array leaves the rest alone";
    nativeSetEnemyBallParam({});
    EXPECT_EQ(i_EnemyBall_arg1, 5.0f);
}

// The list is null until the first number arrives. Numbers are kept as text, duplicates stay, and
// "-1" is stored like the others.
TEST_F(TuningSettersTest, ReloadNumbersAppendInOrder) {
    EXPECT_EQ(GameData::sharedGameData()->reloadCharaNumbers, nullptr);
    nativeAddReloadCharaNumber("2");
    nativeAddReloadCharaNumber("-1");
    nativeAddReloadCharaNumber("2");
    EXPECT_EQ(textsOf(GameData::sharedGameData()->reloadCharaNumbers), (std::vector<std::string>{"2", "-1", "2"}));
}

TEST_F(TuningSettersTest, LoadingViewWithoutARegisteredBattleOnlySetsTheFlag) {
    // The test is about the case with no layer to act on, so it stops if one is registered.
    ASSERT_EQ(ref_nowLayer, nullptr);
    nativeSetEnableLoadingView(1);
    EXPECT_TRUE(GameData::sharedGameData()->loadingViewEnabled);
    nativeSetEnableLoadingView(0);
    EXPECT_FALSE(GameData::sharedGameData()->loadingViewEnabled);
}

}  // namespace
}  // namespace host_test
