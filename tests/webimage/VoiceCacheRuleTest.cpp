// Voices keep to the pictures' cache rules: no place in the cache, no request;
// nothing read or written through a link out of the cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PictureServer.h"
#include "WebImageFixture.h"
#include "engine/backends/SilentAudioBackend.h"
#include "engine/core/AudioPlayer.h"
#include "presentation/Sound.h"

namespace webimage_test {
namespace {

namespace fs = std::filesystem;
using Kind = engine::AudioRequest::Kind;

constexpr const char* kVoicePath = "/voice/vc_00123_1.mp3";

// Plays voices through the real Sound and AudioPlayer into a backend that records requests, so a
// test can compare what was asked of the server with what was played.
class VoiceCacheRuleTest : public WebImageTest {
protected:
    void SetUp() override {
        WebImageTest::SetUp();
        server.serve(kVoicePath, {200, Bytes{'R', 'I', 'F', 'F'}});
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The player takes ownership of the backend, so this plain pointer is valid only until the
        // backend is replaced in TearDown().
        audio = backend.get();
        engine::AudioPlayer::shared().setBackend(std::move(backend));
        sound = Sound::create(engine::AudioPlayer::shared());
        // Requests made while setting up are dropped, so the tests see only their own.
        audio->clearRequests();
    }
    void TearDown() override {
        // The sound is released while the player still has its backend; after the next line the
        // audio pointer must not be used.
        sound.reset();
        engine::AudioPlayer::shared().setBackend(nullptr);
        WebImageTest::TearDown();
    }
    int playedEffects() const { return static_cast<int>(playedPaths().size()); }
    // Keeps only the effects, in the order they were requested; other kinds of audio request are
    // left out.
    std::vector<std::string> playedPaths() const {
        std::vector<std::string> played;
        for (const auto& request : audio->requests())
            if (request.kind == Kind::PlayEffect) played.push_back(request.path);
        return played;
    }
    static void writeVoice(const fs::path& file) { std::ofstream(file, std::ios::binary) << "RIFF"; }

    PictureServer server;
    engine::SilentAudioBackend* audio = nullptr;
    engine::RefPtr<Sound> sound;
};

// The second path would resolve to the very voice the server offers, "/voice/vc_00123_1.mp3", and
// is refused all the same: a ".." segment counts, not where it leads.
TEST_F(VoiceCacheRuleTest, AVoiceWithoutAPlaceInTheCacheIsNotRequested) {
    for (const char* path : {"/voice/%2e%2e/vc_00123_1.mp3", "/voice/../voice/vc_00123_1.mp3"}) {
        SCOPED_TRACE(path);
        sound->Effect_DL(server.url(path));
        ASSERT_TRUE(framesUntilSettled());
    }
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_EQ(playedEffects(), 0);
    // A refused voice does not even cause the folder to be created.
    EXPECT_FALSE(fs::exists(writableFolder()));
}

// The URL is fine, so the voice is requested once. Its folder leads out of the cache, though, so
// the download is neither stored nor played.
TEST_F(VoiceCacheRuleTest, AVoiceIsNotWrittenThroughALinkOutOfTheCacheFolder) {
    fs::path outside = writableFolder() / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(cacheFolder());
    // The link takes the name of the voice folder, so "voice/vc_00123_1.mp3" in the cache would
    // really be a file in "elsewhere".
    fs::create_symlink(outside, cacheFolder() / "voice");
    sound->Effect_DL(server.url(kVoicePath));
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.requests(kVoicePath), 1);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(playedEffects(), 0);
}

TEST_F(VoiceCacheRuleTest, ACachedVoiceIsPlayedWithoutARequest) {
    fs::path cached = cacheFolder() / "voice" / "vc_00123_1.mp3";
    fs::create_directories(cached.parent_path());
    writeVoice(cached);
    sound->Effect_DL(server.url(kVoicePath));
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.totalRequests(), 0);
    // The path proves that the file on disk was played, since the server would have offered the
    // same voice.
    EXPECT_EQ(playedPaths(), std::vector<std::string>{cached.string()});
}

// Where the link planted in the cache folder stands: at the voice file, or at
// the folder that holds it.
enum class Planted { AtTheFile, AtTheFolder };

// Runs the same test for both places of the link, because checking only the last part of the path
// would miss a linked folder.
class VoiceLinkOutOfTheCacheTest : public VoiceCacheRuleTest, public ::testing::WithParamInterface<Planted> {};

// A voice reached through a link is treated as not cached: it is requested from the server instead
// of played.
TEST_P(VoiceLinkOutOfTheCacheTest, IsNotPlayedAndTheVoiceIsAskedFor) {
    // The server has no such voice, so nothing of the server's can play either.
    constexpr const char* kUnservedVoice = "/voice/vc_00456_1.mp3";
    fs::path outside = writableFolder() / "elsewhere";
    fs::create_directories(outside);
    // The outside file has the voice's name and content, so following the link would find
    // something to play and the test would notice.
    writeVoice(outside / "vc_00456_1.mp3");
    if (GetParam() == Planted::AtTheFile) {
        fs::create_directories(cacheFolder() / "voice");
        fs::create_symlink(outside / "vc_00456_1.mp3", cacheFolder() / "voice" / "vc_00456_1.mp3");
    } else {
        fs::create_directories(cacheFolder());
        fs::create_directory_symlink(outside, cacheFolder() / "voice");
    }
    // exists() follows links. Without this check a dangling link would let the test pass for the
    // wrong reason.
    ASSERT_TRUE(fs::exists(cacheFolder() / "voice" / "vc_00456_1.mp3")) << "the link resolves to the outside voice";

    sound->Effect_DL(server.url(kUnservedVoice));
    ASSERT_TRUE(framesUntilSettled());
    // The server answers 404, so a played path could only have come from the link.
    EXPECT_EQ(playedPaths(), std::vector<std::string>{});
    EXPECT_EQ(server.requests(kUnservedVoice), 1) << "the linked file is not taken for a cached voice";
}

INSTANTIATE_TEST_SUITE_P(Links, VoiceLinkOutOfTheCacheTest, ::testing::Values(Planted::AtTheFile, Planted::AtTheFolder),
                         [](const ::testing::TestParamInfo<Planted>& info) {
                             // Gives the instances readable names in place of their index.
                             return info.param == Planted::AtTheFile ? "AtTheFile" : "AtTheFolder";
                         });

}  // namespace
}  // namespace webimage_test
