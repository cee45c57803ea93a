// WebSprite against a real HTTP server on the loopback interface: the
// downloads, their faults, the retries and the on-disk cache.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PictureServer.h"
#include "WebImageFixture.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "webimage/WebCacheUtils.h"
#include "webimage/WebSprite.h"

namespace webimage_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlaceholder = "icom_coin.png";
constexpr const char* kPicturePath = "/background_Battle/eria9005_1.jpg";
constexpr int kPictureWidth = 12;
constexpr int kPictureHeight = 5;

class WebSpriteTest : public WebImageTest {
protected:
    // The two paths serve different formats, a JPEG and a PNG, so both decoders are used by the
    // downloads.
    void SetUp() override {
        WebImageTest::SetUp();
        picture = pngPicture(kPictureWidth, kPictureHeight, 0x20C040FF);
        server.serve(kPicturePath, {200, jpegPicture()});
        server.serve("/drop_icon/icom_coin2.png", {200, picture});
    }

    // The download has been started when this returns, but its outcome is seen only once frames
    // run. Tests can therefore still check the placeholder or change settings in between.
    engine::RefPtr<WebSprite> show(const std::string& url) {
        engine::RefPtr<WebSprite> sprite = WebSprite::createWithURL(url, kPlaceholder);
        EXPECT_TRUE(sprite) << url;
        return sprite;
    }
    // Callers compare the pointer, which proves that the very same texture is shown and not just
    // one of equal size.
    static engine::Texture2D* placeholder() { return engine::TextureCache::shared().textureForKey(kPlaceholder); }
    static int shownWidth(const WebSprite& sprite) {
        return sprite.getTexture() ? sprite.getTexture()->getPixelsWide() : 0;
    }
    // Joined as strings because `path` starts with a slash: the path operator / would take it as
    // absolute and drop the cache folder.
    static std::string cachedFile(const std::string& path) { return (cacheFolder().string() + path); }

    Bytes picture;
    // TearDown runs before members are destroyed, so the HTTP client is reset while this object
    // still exists.
    PictureServer server;
};

struct Fault {
    const char* what;
    Reply reply;
    int requests;    // that reach the server
    // Stands at 1 after a single completed download and at the limit plus one after giving up, so
    // 3 requests go with 4.
    int retryCount;  // getCurrentRetryCount afterwards
    int notifications;
};

TEST_F(WebSpriteTest, EveryFaultLeavesThePlaceholderAndStoresNothing) {
    // Error statuses, timeouts, cut-off and oversized bodies use up all three attempts and post
    // one notification. A complete 200 reply that does not decode is final after one request and
    // posts none.
    const Fault faults[] = {
        {"404", {404, Bytes{'n', 'o'}}, 3, 4, 1},
        {"500", {500, {}}, 3, 4, 1},
        {"stalls past the timeout", {200, {}, Reply::Kind::Stall}, 3, 4, 1},
        {"truncated body", {200, jpegPicture(), Reply::Kind::Truncated}, 3, 4, 1},
        {"body above the size bound", {200, Bytes(WebSprite::kMaxPictureBytes + 1, 'x')}, 3, 4, 1},
        {"not a picture", {200, Bytes{'<', 'h', 't', 'm', 'l', '>'}}, 1, 1, 0},
        {"empty body", {200, {}}, 1, 1, 0},
    };
    int index = 0;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Each fault gets its own path, such as "/fault0/eria9005_1.jpg", so neither request
        // counts nor cached files of one case reach the next.
        const std::string path = "/fault" + std::to_string(index++) + "/eria9005_1.jpg";
        server.serve(path, fault.reply);
        // Also drops the pointer to the previous case's sprite, which may be gone by now.
        failures.clear();
        engine::RefPtr<WebSprite> sprite = show(server.url(path));
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getTexture(), placeholder()) << "shown at once";
        ASSERT_TRUE(framesUntilSettled());
        EXPECT_EQ(server.requests(path), fault.requests);
        EXPECT_EQ(sprite->getCurrentRetryCount(), fault.retryCount);
        EXPECT_EQ(failures.size(), size_t(fault.notifications));
        // front() on an empty vector is undefined, and two of the cases expect no notification.
        if (!failures.empty()) {
            EXPECT_EQ(failures.front(), sprite.get());
        }
        EXPECT_EQ(sprite->getTexture(), placeholder());
        EXPECT_FALSE(fs::exists(cachedFile(path)));
    }
}

// No request reaches a server here, so the attempts can be told only from the sprite's own
// counter.
TEST_F(WebSpriteTest, ARefusedPortIsTriedThreeTimesThenReportedOnce) {
    engine::RefPtr<WebSprite> sprite =
        show("http://127.0.0.1:" + std::to_string(refusedPort()) + "/drop_icon/icom_coin2.png");
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(sprite->getCurrentRetryCount(), 4);
    EXPECT_EQ(failures, std::vector<engine::Ref*>{sprite.get()});
    EXPECT_EQ(sprite->getTexture(), placeholder());

    // Starting again makes three more attempts and reports again.
    sprite->retryLoadRequest();
    ASSERT_TRUE(framesUntilSettled());
    // Again 4 and not 8: the counter starts afresh with retryLoadRequest().
    EXPECT_EQ(sprite->getCurrentRetryCount(), 4);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(WebSpriteTest, TheRetryLimitIsASetting) {
    server.serve("/missing.png", {404, {}});
    engine::RefPtr<WebSprite> sprite = show(server.url("/missing.png"));
    // Takes effect although the first request is already under way, because the limit matters only
    // once an attempt has failed. It includes the first attempt: 5 gives five requests in all, and
    // a counter of 6.
    sprite->setMaxRetryCount(5);
    EXPECT_EQ(sprite->getMaxRetryCount(), 5);
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.requests("/missing.png"), 5);
    EXPECT_EQ(sprite->getCurrentRetryCount(), 6);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(WebSpriteTest, APictureIsShownCachedAndLoadedFromTheCacheWithoutTheServer) {
    engine::RefPtr<WebSprite> sprite = show(server.url(kPicturePath));
    EXPECT_EQ(sprite->getCachePath(), cachedFile(kPicturePath));
    EXPECT_EQ(sprite->getTexture(), placeholder());
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.requests(kPicturePath), 1);
    EXPECT_EQ(sprite->getCurrentRetryCount(), 1);
    EXPECT_TRUE(failures.empty());
    // The downloaded texture is registered under the cache path, not under the URL.
    EXPECT_EQ(sprite->getTexture(), engine::TextureCache::shared().textureForKey(sprite->getCachePath()));
    EXPECT_EQ(shownWidth(*sprite), kJpegPictureSide);
    EXPECT_EQ(readBytes(sprite->getCachePath()), jpegPicture()) << "the body is stored as it came";

    server.stop();
    // With the server stopped and the textures dropped, the file on disk is the one source left
    // for the second sprite.
    engine::TextureCache::shared().removeAllTextures();
    engine::RefPtr<WebSprite> later = show(server.url(kPicturePath));
    EXPECT_EQ(shownWidth(*later), kJpegPictureSide) << "from the cache at once";
    // Zero because no attempt was made: a cache hit starts no request, as the unfinished count
    // below confirms.
    EXPECT_EQ(later->getCurrentRetryCount(), 0);
    EXPECT_EQ(engine::HttpClient::shared().unfinishedRequestCount(), 0u);
}

TEST_F(WebSpriteTest, ACachedFileThatDoesNotDecodeIsRemovedAndDownloadedAgain) {
    const std::string cached = cachedFile(kPicturePath);
    fs::create_directories(fs::path(cached).parent_path());
    // The temporary stream closes at the end of the statement, so the sprite finds a complete file
    // of four bytes that no decoder accepts.
    std::ofstream(cached) << "torn";
    engine::RefPtr<WebSprite> sprite = show(server.url(kPicturePath));
    EXPECT_EQ(sprite->getTexture(), placeholder());
    // Checked before any frame runs: the bad file is removed while the sprite is being created,
    // not when the new download arrives.
    EXPECT_FALSE(fs::exists(cached));
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.requests(kPicturePath), 1);
    EXPECT_EQ(shownWidth(*sprite), kJpegPictureSide);
    EXPECT_EQ(readBytes(cached), jpegPicture());
}

TEST_F(WebSpriteTest, APictureIsShownButNotStoredWhenTheCacheFolderCannotBeMade) {
    fs::create_directories(cacheFolder());
    // A regular file under the folder's name makes creating the folder fail for any user, which
    // denied permissions would not do for root.
    std::ofstream(cacheFolder() / "background_Battle") << "a file in the folder's place";
    engine::RefPtr<WebSprite> sprite = show(server.url(kPicturePath));
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(shownWidth(*sprite), kJpegPictureSide);
    EXPECT_TRUE(fs::is_regular_file(cacheFolder() / "background_Battle"));
    // Failing to store is not a failed load, so no notification is posted.
    EXPECT_TRUE(failures.empty());
}

TEST_F(WebSpriteTest, APictureWithoutACachePathIsShownAndNotStored) {
    server.serve("/ok.png", {200, picture});
    // The ".." segment leaves the URL without a cache path, yet the request still arrives at the
    // server as "/ok.png".
    engine::RefPtr<WebSprite> sprite = show(server.url("/drop_icon/../ok.png"));
    EXPECT_EQ(sprite->getCachePath(), "");
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.requests("/ok.png"), 1);
    EXPECT_EQ(shownWidth(*sprite), kPictureWidth);
    // SetUp removed this folder, so its absence shows that neither a file nor an empty folder was
    // made.
    EXPECT_FALSE(fs::exists(writableFolder())) << "nothing written under the writable path";
}

TEST_F(WebSpriteTest, NothingIsWrittenThroughALinkOutOfTheCacheFolder) {
    fs::path outside = writableFolder() / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(cacheFolder());
    // The cached file's path still reads as inside the cache folder; only following the link shows
    // that it leads elsewhere.
    fs::create_symlink(outside, cacheFolder() / "drop_icon");
    engine::RefPtr<WebSprite> sprite = show(server.url("/drop_icon/icom_coin2.png"));
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(shownWidth(*sprite), kPictureWidth);
    EXPECT_TRUE(fs::is_empty(outside));

    // A cached file that is a link out of the cache is not read either.
    std::ofstream(outside / "icom_coin2.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
    // From here the picture could come only through the link, so seeing the placeholder proves
    // that the linked file was not used.
    server.stop();
    engine::RefPtr<WebSprite> later = show(server.url("/drop_icon/icom_coin2.png"));
    EXPECT_EQ(later->getTexture(), placeholder());
}

TEST_F(WebSpriteTest, MissingTextsAreReportedAndMakeNoSprite) {
    EXPECT_EQ(WebSprite::createWithURL(nullptr, kPlaceholder), nullptr);
    EXPECT_EQ(WebSprite::createWithURL(server.url(kPicturePath), nullptr), nullptr);
    EXPECT_THAT(assertReports(), ::testing::ElementsAre(::testing::MatchesRegex("WebSprite\\.cpp function:init line:[0-9]+"),
                                                        ::testing::MatchesRegex("WebSprite\\.cpp function:init line:[0-9]+")));
    // Both texts are given this time, but a placeholder that cannot be loaded also means no
    // sprite. This comes after the check of the reports, so it says nothing about them.
    EXPECT_EQ(WebSprite::createWithURL(server.url(kPicturePath), "no_such_placeholder.png"), nullptr);
    EXPECT_EQ(server.totalRequests(), 0);
}

}  // namespace
}  // namespace webimage_test
