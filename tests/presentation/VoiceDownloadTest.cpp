// Voices fetched from a real HTTP server on the loopback interface into the
// remote cache, and the cache's path rules.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/HttpClient.h"
#include "presentation/Sound.h"
#include "tests/presentation/PresentationTest.h"
#include "webimage/WebCacheUtils.h"

namespace presentation_test {
namespace {

namespace fs = std::filesystem;
using Kind = engine::AudioRequest::Kind;
using namespace std::chrono_literals;

// This path and the missing one each have a handler that raises the request count, so a test can
// tell how often the client really went to the network, whether it got a body or a 404.
constexpr const char* kVoicePath = "/voice/vc_00123_1.mp3";
constexpr const char* kMissingPath = "/voice/vc_00404_0.mp3";
// The bytes need not be playable: the tests compare the cached file with them and look only at the
// paths the silent backend was asked to play.
const std::string kVoiceBytes = "RIFF-voice-bytes";

// The HTTP server listens on its own thread while the test thread runs frames, and the request
// count is what the two share. A test calls Effect_DL, lets framesUntilSettled deliver the answer,
// then reads the request count and the play requests recorded by the silent backend.
class VoiceDownloadTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // A file left by an earlier run would be played straight from the cache, and the expected
        // request count of 1 would come out as 0.
        fs::remove_all(cacheRoot());
        server.Get(kVoicePath, [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(kVoiceBytes, "audio/mpeg");
        });
        server.Get(kMissingPath, [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = 404;
        });
        // Binding comes before the listener thread starts, so the port is already known when a
        // test calls url() and the thread only has to serve the bound socket.
        port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!server.is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server.is_running());

        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The raw pointer must be taken before the move below, which leaves the unique_ptr empty.
        audio = backend.get();
        engine::AudioPlayer::shared().setBackend(std::move(backend));
        sound = Sound::create(engine::AudioPlayer::shared());
        // Cleared after the Sound is created, so that nothing recorded during setup shows up in
        // playedEffects().
        audio->clearRequests();
    }
    void TearDown() override {
        // The order matters: the manager and the HTTP client let go before the server stops. The
        // join must follow stop(), because listen_after_bind() returns only then, and a thread
        // still joinable at destruction would terminate the program.
        sound.reset();
        engine::HttpClient::shared().reset();
        server.stop();
        listener.join();
        engine::AudioPlayer::shared().setBackend(nullptr);
        fs::remove_all(cacheRoot());
        PresentationTest::TearDown();
    }
    static fs::path cacheRoot() {
        return fs::path(engine::FileUtils::shared().getWritablePath()) /
               WebCacheUtils::sharedFileUtils().getCacheDirectory();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Runs frames until no voice is pending or the server has been slow for too long.
    void framesUntilSettled() {
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        // The wait is on the client's count and not on pendingDownloads, because a failed voice
        // keeps its key there and the loop would run until the deadline. A timeout is not reported
        // here; the expectations that follow have to catch it.
        while (engine::HttpClient::shared().unfinishedRequestCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(1ms);
            frames(1);
        }
    }
    // Repeats and order are kept, so a voice played twice appears twice.
    std::vector<std::string> playedEffects() const {
        std::vector<std::string> played;
        for (const auto& request : audio->requests())
            if (request.kind == Kind::PlayEffect) played.push_back(request.path);
        return played;
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    // Atomic because the handlers raise it on the server's threads while the test thread reads it.
    std::atomic<int> requests{0};
    engine::SilentAudioBackend* audio = nullptr;
    engine::RefPtr<Sound> sound;
};

TEST_F(VoiceDownloadTest, AVoiceIsFetchedOnceCachedAndPlayedWhenItArrives) {
    std::string voice = url(kVoicePath);
    std::string cached = WebCacheUtils::sharedFileUtils().cachePathForURL(voice);
    sound->setSEVolume(0);  // voices do not depend on the effect volume
    sound->Effect_DL(voice);
    // The second call comes while the first download is still pending. It must add neither a
    // request nor a second playback, hence one of each below.
    sound->Effect_DL(voice);
    EXPECT_TRUE(playedEffects().empty());

    framesUntilSettled();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{cached});
    EXPECT_EQ(sound->pendingDownloads->count(), 0u);
    std::ifstream file(cached, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // file is compared.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kVoiceBytes);

    // The file is now cached, so the voice plays within the call, before any frame runs, and the
    // request count stays at 1.
    sound->Effect_DL(voice);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{cached, cached}));
    framesUntilSettled();
    EXPECT_EQ(requests, 1);
}

TEST_F(VoiceDownloadTest, AFailedVoiceIsNotAskedForAgainDuringTheBattle) {
    std::string voice = url(kMissingPath);
    sound->Effect_DL(voice);
    framesUntilSettled();
    sound->Effect_DL(voice);
    framesUntilSettled();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(playedEffects().empty());
    // The key of a failed voice outlives its request, unlike that of a successful one, whose count
    // drops to 0 in the test above.
    EXPECT_TRUE(sound->pendingDownloads->hasKey(voice));
    EXPECT_FALSE(WebCacheUtils::existsFile(WebCacheUtils::sharedFileUtils().cachePathForURL(voice)));
}

TEST_F(VoiceDownloadTest, AManagerGoneBeforeTheVoiceArrivesPlaysNothing) {
    std::string voice = url(kVoicePath);
    sound->Effect_DL(voice);
    sound.reset();
    // Resetting the pointer drops only the test's own reference. Draining the pool releases any
    // autoreleased one, so that the manager is gone before frames deliver the answer.
    engine::AutoreleasePool::current().drain();
    framesUntilSettled();
    EXPECT_TRUE(playedEffects().empty());
}

TEST(WebCacheUtilsTest, CachePathMirrorsTheUrlsPathUnderTheWritablePath) {
    WebCacheUtils& cache = WebCacheUtils::sharedFileUtils();
    // The cache object is shared by the whole process, so its directory is put back at the end for
    // the other tests.
    std::string previous = cache.getCacheDirectory();
    cache.setCacheDirectory("files");
    const std::string writable = engine::FileUtils::shared().getWritablePath();
    // Host and port are dropped and the rest of the path is kept. A URL without a path gives the
    // cache directory itself, while another scheme, an upper-case scheme or a path that climbs
    // with ".." gives an empty string.
    const struct {
        const char* url;
        std::string path;
    } cases[] = {
        {"http://img.example/drop_icon/icom_coin2.png", writable + "files/drop_icon/icom_coin2.png"},
        {"https://img.example:8443/voice/vc_00123_1.mp3", writable + "files/voice/vc_00123_1.mp3"},
        {"http://img.example", writable + "files"},
        {"ftp://img.example/voice/vc_00123_1.mp3", ""},
        {"HTTP://img.example/a.png", ""},
        {"http://img.example/voice/../../../etc/passwd", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cache.cachePathForURL(c.url), c.path) << c.url;
    cache.setCacheDirectory(previous);
}

TEST(WebCacheUtilsTest, CreatesAbsoluteDirectoriesOnly) {
    fs::path root = fs::path(::testing::TempDir()) / "presentation-cache-dirs";
    fs::remove_all(root);
    EXPECT_FALSE(WebCacheUtils::createDirectory("relative/voice"));
    EXPECT_TRUE(WebCacheUtils::createDirectory((root / "a/b/c").string()));
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    // A directory that already exists counts as success, also with a trailing slash.
    EXPECT_TRUE(WebCacheUtils::createDirectory((root / "a/b").string() + "/"));
    // The temporary stream closes at the end of the statement, so a regular file stands where the
    // next call needs a directory.
    std::ofstream(root / "plain").put('x');
    EXPECT_FALSE(WebCacheUtils::createDirectory((root / "plain/voice").string()));
    EXPECT_EQ(WebCacheUtils::getDirname("/w/files/voice/vc.mp3"), "/w/files/voice");
    EXPECT_EQ(WebCacheUtils::getDirname("vc.mp3"), ".");
    EXPECT_EQ(WebCacheUtils::getDirname("/vc.mp3"), "/");
    fs::remove_all(root);
}

}  // namespace
}  // namespace presentation_test
