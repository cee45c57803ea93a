// What the host asks of the running battle between frames: the end of its
// loading view and the pictures it has downloaded since the start.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Image.h"
#include "host/GameData.h"
#include "pvp/PvPBattle.h"
#include "PvPFixture.h"

namespace pvp_test {
namespace {

using quest_test::hostMessages;

class PvPHostRequestsTest : public PvPTest {
protected:
    // Removes the pictures from the writable folder, which outlives the test; otherwise a later
    // battle with the same card could find them.
    void TearDown() override {
        for (const std::string& path : written) std::remove(path.c_str());
        PvPTest::TearDown();
    }
    // Writes a downloaded picture of the given size where the host puts it.
    void writeDownload(const std::string& folder, const std::string& name, int width, int height) {
        // The folder must end in a slash, since the paths are simply joined. A failed assertion
        // leaves this helper but not the calling test, and a file is noted for removal once it has
        // been saved.
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::string directory = files.getWritablePath() + "files/" + folder;
        ASSERT_TRUE(files.createDirectories(directory));
        engine::Image image;
        image.width = width;
        image.height = height;
        // Four bytes per pixel, all 200: a 50 x 70 picture takes 14000 bytes.
        image.pixels.assign(static_cast<size_t>(width * height * 4), 200);
        ASSERT_TRUE(image.saveToPNG(directory + name));
        written.push_back(directory + name);
    }
    std::vector<std::string> written;
};

TEST_F(PvPHostRequestsTest, TheLoadingViewIsToldToEndOnEveryFrameWhileItShows) {
    add(Member().hp(1000000).kind(1));
    startBattle();
    nativeSetEnableLoadingView(1);
    frames(3);
    EXPECT_EQ(hostMessages("LoadingViewEnd"), std::vector<std::string>(3, "LoadingViewEnd"));
    nativeSetEnableLoadingView(0);
    // Long enough to pass the opening's 123 frames, so the state check below finds the fight
    // running, while the large hit points keep it from ending. The recorded messages are not
    // cleared, so a count still at 3 means none was sent after the flag went off.
    frames(200);
    EXPECT_EQ(hostMessages("LoadingViewEnd").size(), 3u);
    EXPECT_EQ(battle->battleState, PvPBattle::kFighting) << "the battle itself never waited";
}

TEST_F(PvPHostRequestsTest, ReportedDownloadsReplaceTheAllyPicturesAndEveryEntryIsDroppedAfterOneLook) {
    add(Member().card(101).kind(1));
    add(Member().card(102));
    startBattle();
    const PvPChara& ally = *battle->side(true)[1];
    const PvPChara& rival = *battle->side(false)[1];
    // Measured before the picture is written, so it is the size the battle started with and the
    // one the characters that do not reload must keep.
    const engine::Size placeholder = ally.getContentSize();
    writeDownload("character/ios/chara_BattleSize/", "00000102.png", 50, 70);
    // Entries are places in the ally side, not card ids: "1" is the second member, card 102, while
    // "-1" and "7" lie outside this party of two and must be dropped without harm.
    for (const char* entry : {"1", "-1", "7"}) nativeAddReloadCharaNumber(entry);
    frames(1);

    EXPECT_EQ(ally.getContentSize(), engine::Size(50, 70));
    EXPECT_EQ(ally.getPosition(), ally.homePosition);
    EXPECT_EQ(rival.getContentSize(), placeholder) << "only the ally side reloads";
    EXPECT_EQ(battle->side(true)[0]->getContentSize(), placeholder);
    ASSERT_NE(GameData::sharedGameData()->reloadCharaNumbers, nullptr);
    EXPECT_EQ(GameData::sharedGameData()->reloadCharaNumbers->count(), 0u)
        << "unlike the quest battle, no entry waits for a later frame";
}

}  // namespace
}  // namespace pvp_test
