// Voices keep to the pictures' cache rules: no place in the cache, no request;
// nothing written through a link out of the cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

class VoiceCacheRuleTest : public WebImageTest {
protected:
    void SetUp() override {
        WebImageTest::SetUp();
        server.serve(kVoicePath, {200, Bytes{'R', 'I', 'F', 'F'}});
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        engine::AudioPlayer::shared().setBackend(std::move(backend));
        sound = Sound::create(engine::AudioPlayer::shared());
        audio->clearRequests();
    }
    void TearDown() override {
        sound.reset();
        engine::AudioPlayer::shared().setBackend(nullptr);
        WebImageTest::TearDown();
    }
    int playedEffects() const {
        int played = 0;
        for (const auto& request : audio->requests()) played += request.kind == Kind::PlayEffect;
        return played;
    }

    PictureServer server;
    engine::SilentAudioBackend* audio = nullptr;
    engine::RefPtr<Sound> sound;
};

TEST_F(VoiceCacheRuleTest, AVoiceWithoutAPlaceInTheCacheIsNotRequested) {
    for (const char* path : {"/voice/%2e%2e/vc_00123_1.mp3", "/voice/../voice/vc_00123_1.mp3"}) {
        SCOPED_TRACE(path);
        sound->Effect_DL(server.url(path));
        ASSERT_TRUE(framesUntilSettled());
    }
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_EQ(playedEffects(), 0);
    EXPECT_FALSE(fs::exists(writableFolder()));
}

TEST_F(VoiceCacheRuleTest, AVoiceIsNotWrittenThroughALinkOutOfTheCacheFolder) {
    fs::path outside = writableFolder() / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(cacheFolder());
    fs::create_symlink(outside, cacheFolder() / "voice");
    sound->Effect_DL(server.url(kVoicePath));
    ASSERT_TRUE(framesUntilSettled());
    EXPECT_EQ(server.requests(kVoicePath), 1);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(playedEffects(), 0);
}

}  // namespace
}  // namespace webimage_test
