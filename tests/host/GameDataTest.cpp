// The GameData singleton: made on first use, released by purgeData.
#include "HostTest.h"
#include "host/GameData.h"

namespace host_test {
namespace {

using GameDataTest = HostTest;

TEST_F(GameDataTest, PurgeReleasesTheInstanceAndTheNextUseStartsFresh) {
    GameData* first = GameData::sharedGameData();
    EXPECT_EQ(GameData::sharedGameData(), first);
    GDSetGameMode(1);
    nativeSetBGMVolume(0.5f);
    nativeAddMFriendParty({"1"});
    // This extra reference keeps the array alive after the purge, so its count can still be read.
    engine::RefPtr<engine::Array> party = first->friendParty;

    GameData::purgeData();
    // Drains first so that pending autoreleases do not inflate the count checked below; 1 is then
    // this test's own reference.
    engine::AutoreleasePool::current().drain();
    // Reads the static pointer directly, because sharedGameData() would make a new instance.
    EXPECT_EQ(GameData::s_gSharedGameData, nullptr);
    EXPECT_EQ(party->referenceCount(), 1u) << "the purged instance let go of its party";

    GameData* fresh = GameData::sharedGameData();
    EXPECT_EQ(GameData::s_gSharedGameData, fresh);
    EXPECT_EQ(fresh->friendParty, nullptr);
    EXPECT_EQ(fresh->reloadCharaNumbers, nullptr);
    EXPECT_EQ(fresh->bgmVolume, -1.0f);
    EXPECT_EQ(fresh->seVolume, -1.0f);
    EXPECT_FALSE(fresh->loadingViewEnabled);
    EXPECT_EQ(fresh->gameMode, kGameModeUnset);
}

}  // namespace
}  // namespace host_test
