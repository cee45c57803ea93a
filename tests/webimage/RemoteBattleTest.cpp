// Remote pictures in a running quest battle: the background and the drop
// icon from a real HTTP server on the loopback interface, its faults, and a
// battle that ends while a download is in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "PictureServer.h"
#include "engine/base/FileUtils.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "quest/PhaseState.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"
#include "webimage/WebSprite.h"

namespace webimage_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The graphic's number reappears in the two ground paths below, so all three must change together.
constexpr int kRemoteGraphic = 9005;
constexpr const char* kGroundPath = "/background_Battle/eria9005_1.jpg";
constexpr const char* kSecondGroundPath = "/background_Battle/eria9005_2.jpg";
constexpr const char* kDropIconPath = "/drop_icon/icom_coin2.png";
// The texture cache key of the bundled picture a ground sprite shows until its remote picture has
// arrived.
constexpr const char* kGroundPlaceholder = "eria9000_1.jpg";
// The same drop category as in the enemy party that pushHostData() registers.
constexpr int kRemoteDrop = 4;
constexpr int kDropTag = 489;
// An upper bound, so that a battle which never reaches the tap phase fails its test instead of
// looping forever.
constexpr int kFramesToTapPhase = 1200;

class RemoteBattleTest : public quest_test::QuestTest {
protected:
    // The cache folder is emptied first, since a file left there would be used in place of a
    // request. The server address is a global setting, so the old one is kept for TearDown(), and
    // the new one has to be in place before a test starts its battle.
    void SetUp() override {
        QuestTest::SetUp();
        fs::remove_all(writableFolder());
        engine::HttpClient::shared().setDefaultTimeout(1s);  // short: a stalled server costs little
        previousServer = imageServerBaseUrl();
        setImageServerBaseUrl(server.baseUrl());
        pushHostData();
    }
    // A one-enemy stage on the remote background graphic.
    void pushHostData() {
        // The records are linked by their ids: the stage names party group 1, the group holds
        // party 10, and the party holds enemy 201005. It is kept apart from SetUp() because a test
        // that starts a second battle has to push everything again.
        addFriend(101, 1, 1000, 100, 30, 1);
        nativeAddMEnemy(R"({"id":201005,"resource_id":201005,"hp":5000,"turn_ap":30,"bullet_ap":20,"def":5})");
        nativeAddMEnemyParty(R"({"id":10,"limit_time":12.5,"rank":1,"drop_category_id":4,"drop_id":9001,)"
                             R"("have_exp":40,"have_coin":70,"enemy_id_0":201005,"enemy_id_1":0,"enemy_id_2":0})");
        addPartyGroup(1, {"10"});
        nativeAddMGameStage(R"({"world_no":"1","stage_no":"1","enemy_party_group_id":1,"bg_image_id":)" +
                            std::to_string(kRemoteGraphic) + "}");
    }
    // The battle goes first, then the client's requests, and only then are the global settings and
    // the folder restored. The server is a member, so it is still alive during all of this.
    void TearDown() override {
        QuestTest::TearDown();
        engine::HttpClient::shared().reset();
        engine::HttpClient::shared().setDefaultTimeout(engine::HttpClient::kDefaultTotalTimeout);
        setImageServerBaseUrl(previousServer);
        fs::remove_all(writableFolder());
    }

    static fs::path writableFolder() { return engine::FileUtils::shared().getWritablePath(); }
    // No separator is added before "files", so the writable path has to end with a slash. The rest
    // mirrors the URL's path: "/drop_icon/icom_coin2.png" lies at "files/drop_icon/icom_coin2.png"
    // below the writable folder.
    static std::string cachedFile(const std::string& path) { return writableFolder().string() + "files" + path; }
    // Looks a texture up by its key. Comparing the returned pointer with a sprite's texture shows
    // that both are the same object, not merely equal pictures.
    static engine::Texture2D* bundled(const std::string& name) {
        return engine::TextureCache::shared().textureForKey(name);
    }
    static engine::Sprite* ground(QuestBattle& battle) { return battle.background->scrollLayers[BackGround::kLayer00]; }

    // Runs frames until no request is in flight.
    bool framesUntilSettled() {
        // The time limit is in real time because the answers come from a real server. The short
        // sleep gives the network threads time to work, and the frame after it lets the game take
        // in what has arrived.
        auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (engine::HttpClient::shared().unfinishedRequestCount() > 0) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(1ms);
            frames(1);
        }
        return true;
    }
    // Runs frames until the battle's first tap phase; false if it never comes.
    bool framesToTapPhase(QuestBattle& battle) {
        // The phase is checked before each frame, so a battle already in its tap phase runs no
        // further frame.
        for (int frame = 0; frame < kFramesToTapPhase; ++frame) {
            if (battle.phase.battlePhase == phase::kTapPhase) return true;
            frames(1);
        }
        return false;
    }

    PictureServer server;
    std::string previousServer;
};

// Follows both kinds of remote picture from placeholder to downloaded texture to cached file. The
// ground is requested by starting the battle, the drop icon only when the drop appears.
TEST_F(RemoteBattleTest, TheRemoteBackgroundAndTheDropIconArriveOverHttpAndAreCached) {
    server.serve(kGroundPath, {200, jpegPicture()});
    server.serve(kSecondGroundPath, {200, jpegPicture()});
    server.serve(kDropIconPath, {200, pngPicture(40, 40, 0x30A0FFFF)});
    QuestBattle& battle = startBattle();
    engine::Sprite* layer = ground(battle);
    ASSERT_NE(dynamic_cast<WebSprite*>(layer), nullptr);
    EXPECT_EQ(static_cast<WebSprite*>(layer)->getURL(), server.url(kGroundPath));
    // Nothing has been waited for yet, so the sprite must still show the bundled picture.
    EXPECT_EQ(layer->getTexture(), bundled(kGroundPlaceholder));

    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.requests(kGroundPath), 2) << "two pieces of layer 00 show part 1";
    EXPECT_EQ(server.requests(kSecondGroundPath), 1);
    EXPECT_EQ(layer->getTexture()->getPixelsWide(), kJpegPictureSide);
    // The cache holds the bytes as they were sent, not a re-encoded picture.
    EXPECT_EQ(readBytes(cachedFile(kGroundPath)), jpegPicture());
    EXPECT_EQ(readBytes(cachedFile(kSecondGroundPath)), jpegPicture());

    // The drop is made directly, so the test does not depend on an enemy being defeated first.
    battle.dropEnemyDrop(engine::Vec2(320, 600), kRemoteDrop, 9001, nullptr);
    // The reference keeps the icon alive through the frames below, even if the battle removes it
    // from its children meanwhile.
    engine::RefPtr<WebSprite> icon = dynamic_cast<WebSprite*>(battle.getChildByTag(kDropTag));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getURL(), server.url(kDropIconPath));
    EXPECT_EQ(icon->getTexture(), bundled("icom_coin.png"));
    ASSERT_TRUE(framesUntilSettled());
    // The downloaded picture is registered in the texture cache under the full path of its cached
    // file.
    EXPECT_EQ(icon->getTexture(), bundled(cachedFile(kDropIconPath)));
    EXPECT_TRUE(fs::is_regular_file(cachedFile(kDropIconPath)));
    EXPECT_TRUE(framesToTapPhase(battle));
}

// The first battle fills the cache, the second one has no server to ask. Ending the first battle
// before stopping the server keeps the two steps apart.
TEST_F(RemoteBattleTest, TheNextBattleLoadsTheBackgroundFromTheCacheWithTheServerStopped) {
    server.serve(kGroundPath, {200, jpegPicture()});
    server.serve(kSecondGroundPath, {200, jpegPicture()});
    startBattle();
    ASSERT_TRUE(framesUntilSettled());
    nativeEnd();
    server.stop();
    EXPECT_TRUE(fs::is_regular_file(cachedFile(kGroundPath)));

    pushHostData();  // emptied by nativeEnd
    QuestBattle& again = startBattle();
    // No frame is run between the start and these checks, so the picture has to be there from the
    // beginning, with no request pending.
    ASSERT_NE(dynamic_cast<WebSprite*>(ground(again)), nullptr);
    EXPECT_EQ(ground(again)->getTexture()->getPixelsWide(), kJpegPictureSide);
    EXPECT_EQ(engine::HttpClient::shared().unfinishedRequestCount(), 0u);
}

// One way for the download to fail: the label names the test instance, and the reply is served for
// both ground paths.
struct BattleFault {
    const char* what;
    Reply reply;
};

class RemoteBattleFaultTest : public RemoteBattleTest, public ::testing::WithParamInterface<BattleFault> {};

// Whatever the fault, the sprite keeps its placeholder and the battle still reaches the tap phase.
// The stalled case ends through the client's timeout of one second, well before the server gives
// up on its own.
TEST_P(RemoteBattleFaultTest, ThePlaceholderStaysAndTheBattleRunsOn) {
    server.serve(kGroundPath, GetParam().reply);
    server.serve(kSecondGroundPath, GetParam().reply);
    QuestBattle& battle = startBattle();
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(ground(battle)->getTexture(), bundled(kGroundPlaceholder));
    EXPECT_TRUE(framesToTapPhase(battle));
    // A rejected answer leaves no file, not even one with status 200 whose body is empty, cut
    // short or no picture.
    EXPECT_FALSE(fs::exists(cachedFile(kGroundPath)));
}

// The first two cases fail by status. The others set status 200 and fail by silence, by a missing
// half or by their content, so checking the status alone would not be enough.
INSTANTIATE_TEST_SUITE_P(Faults, RemoteBattleFaultTest,
                         ::testing::Values(BattleFault{"404", {404, {}}}, BattleFault{"500", {500, {}}},
                                           BattleFault{"stall", {200, {}, Reply::Kind::Stall}},
                                           BattleFault{"truncated", {200, jpegPicture(), Reply::Kind::Truncated}},
                                           BattleFault{"not a picture", {200, Bytes{'G', 'I', 'F'}}},
                                           BattleFault{"empty", {200, {}}}),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "not a picture" becomes
                             // "not_a_picture".
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// A file at the right place is not enough to count as cached: if it does not decode, the picture
// is requested again and the file overwritten.
TEST_F(RemoteBattleTest, ACorruptCacheFileIsReplacedDuringTheBattle) {
    server.serve(kGroundPath, {200, jpegPicture()});
    server.serve(kSecondGroundPath, {200, jpegPicture()});
    // Opening a stream does not create folders, so the parent has to exist first.
    fs::create_directories(fs::path(cachedFile(kGroundPath)).parent_path());
    // The temporary stream closes at the end of the statement, so the bad file is on disk before
    // the battle starts.
    std::ofstream(cachedFile(kGroundPath)) << "torn write";
    QuestBattle& battle = startBattle();
    EXPECT_EQ(ground(battle)->getTexture(), bundled(kGroundPlaceholder));
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(ground(battle)->getTexture()->getPixelsWide(), kJpegPictureSide);
    EXPECT_EQ(readBytes(cachedFile(kGroundPath)), jpegPicture());
}

// Covers completions that arrive after their battle has gone. One ground picture stalls and the
// other is served normally, so both a late failure and a good download are seen.
TEST_F(RemoteBattleTest, ABattleThatEndsWhileADownloadIsInFlightLeavesNothingBehind) {
    server.serve(kGroundPath, {200, {}, Reply::Kind::Stall});
    server.serve(kSecondGroundPath, {200, jpegPicture()});
    // With the short timeout from SetUp() the client could give up before the battle has ended,
    // and the failure would no longer come late.
    engine::HttpClient::shared().setDefaultTimeout(engine::HttpClient::kDefaultTotalTimeout);
    startBattle();
    frames(3);
    auto stalledBy = std::chrono::steady_clock::now() + 20s;
    // The server counts a request before it stalls, so a count of two means that both are really
    // waiting there.
    while (server.requests(kGroundPath) < 2 && std::chrono::steady_clock::now() < stalledBy)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server.requests(kGroundPath), 2) << "both pieces showing part 1 wait for their answers";
    nativeEnd();  // the scene and its sprites are torn down; the requests keep theirs
    // Releases what the pool still holds before the late answers arrive, so that it is not the
    // pool that keeps objects of the ended battle alive.
    engine::AutoreleasePool::current().drain();
    server.stop();  // the stalled answers now arrive, as failures

    // The director has ended: the completions run as the next frame would run them.
    engine::HttpClient& client = engine::HttpClient::shared();
    auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (client.unfinishedRequestCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
        client.dispatchCompletions();
    }
    EXPECT_EQ(client.unfinishedRequestCount(), 0u);
    EXPECT_TRUE(fs::is_regular_file(cachedFile(kSecondGroundPath))) << "a finished download is still stored";
    // The stalled picture failed, so it must not leave an empty or partial file.
    EXPECT_FALSE(fs::exists(cachedFile(kGroundPath)));
}

}  // namespace
}  // namespace webimage_test
