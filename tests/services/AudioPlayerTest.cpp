// The audio player on the silent backend and on SDL2_mixer with the dummy driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "engine/backends/AudioBackends.h"
#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/AudioPlayer.h"

namespace {

using engine::AudioPlayer;
using engine::AudioRequest;
using Kind = AudioRequest::Kind;

// All tests here share one process-wide player, so whatever a test changes on it has to be undone
// in TearDown.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One directory per process: CTest runs the tests of this file in parallel.
        _directory = ::testing::TempDir() + "services-audio-" + std::to_string(getpid()) + "/";
        ASSERT_TRUE(engine::FileUtils::shared().createDirectories(_directory));
    }

    void TearDown() override {
        engine::SilentAudioBackend::setRecording(true);  // as the test main leaves it
        // The backend, both volumes and the quiet flag would otherwise carry over into the next
        // test. Some tests switch warnings off and rely on this to switch them on again.
        player().setBackend(nullptr);
        player().setEffectVolume(1);
        player().setMusicVolume(1);
        engine::setWarningsQuiet(false);
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(_directory, ignored);
    }

    static AudioPlayer& player() { return AudioPlayer::shared(); }

    // Installs a silent backend and returns it with an empty record. Installing sends the current
    // volumes to the backend, so without the clearing each record would start with two volume
    // requests. The reference is good until the next setBackend.
    engine::SilentAudioBackend& installSilentBackend() {
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // Taken before the move, since the unique_ptr is empty afterwards.
        engine::SilentAudioBackend& installed = *backend;
        player().setBackend(std::move(backend));
        installed.clearRequests();
        return installed;
    }

    // The folder name ends in a slash, so path("") is the folder itself and can serve as the
    // resource root.
    std::string path(const std::string& name) const { return _directory + name; }

private:
    std::string _directory;
};

// Sets an environment variable for the scope of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // Copies the text, because the pointer from getenv may no longer hold the old value after
        // setenv.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // An optional tells a variable that was unset from one that was set but empty, so each is
        // put back as it was.
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Kept as a pointer and not copied, so the name must outlive the object, as a string literal
    // does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(AudioPlayerTest, SilentBackendRecordsEveryRequestWithResolvedPaths) {
    std::string resourceRoot = engine::FileUtils::shared().getResourceRoot();
    // With the root in the test's folder, the bare name tap01.wav resolves to the file written
    // next.
    engine::FileUtils::shared().setResourceRoot(path(""));
    ASSERT_TRUE(services_test::writeWavSine(path("tap01.wav")));
    engine::SilentAudioBackend& silent = installSilentBackend();

    EXPECT_TRUE(player().preloadEffect("tap01.wav"));
    unsigned playId = player().playEffect("tap01.wav");
    EXPECT_NE(playId, 0u);
    // An absolute path is not joined to the root. The play fails with id 0, yet it must still
    // appear in the record.
    EXPECT_EQ(player().playEffect("/nowhere/missing.ogg"), 0u);
    player().stopEffect(playId);
    player().unloadEffect("tap01.wav");
    // No loop argument is given here, and the expected record shows loop = true, so looping is the
    // default. This failed request is recorded with its resolved path too.
    EXPECT_FALSE(player().playMusic("bgm2002.ogg"));
    EXPECT_FALSE(player().isMusicPlaying());
    EXPECT_TRUE(player().playMusic("tap01.wav", false));
    EXPECT_TRUE(player().isMusicPlaying());
    player().pauseMusic();
    EXPECT_FALSE(player().isMusicPlaying());
    player().resumeMusic();
    EXPECT_TRUE(player().isMusicPlaying());
    player().stopMusic();
    EXPECT_FALSE(player().isMusicPlaying());
    engine::FileUtils::shared().setResourceRoot(resourceRoot);

    std::string wav = path("tap01.wav");
    std::vector<AudioRequest> expected = {
        {.kind = Kind::PreloadEffect, .path = wav},
        {.kind = Kind::PlayEffect, .path = wav, .playId = playId},
        {.kind = Kind::PlayEffect, .path = "/nowhere/missing.ogg", .playId = 0},
        {.kind = Kind::StopEffect, .playId = playId},
        {.kind = Kind::UnloadEffect, .path = wav},
        {.kind = Kind::PlayMusic, .path = path("bgm2002.ogg"), .loop = true},
        {.kind = Kind::PlayMusic, .path = wav, .loop = false},
        {.kind = Kind::PauseMusic},
        {.kind = Kind::ResumeMusic},
        {.kind = Kind::StopMusic},
    };
    // Compares the full list, so an extra request or a changed order fails as well. The
    // isMusicPlaying questions must leave no entry.
    EXPECT_EQ(silent.requests(), expected);
}

// A host process plays sounds for as long as it lives: out of tests the
// record stays empty, and the backend answers as it does while recording.
TEST_F(AudioPlayerTest, SilentBackendKeepsNoRecordUnlessAsked) {
    std::string resourceRoot = engine::FileUtils::shared().getResourceRoot();
    engine::FileUtils::shared().setResourceRoot(path(""));
    ASSERT_TRUE(services_test::writeWavSine(path("tap01.wav")));
    engine::SilentAudioBackend& silent = installSilentBackend();
    // Switched off after the install, which has already emptied the record, so any entry found
    // later was made while recording was off.
    engine::SilentAudioBackend::setRecording(false);

    EXPECT_TRUE(player().preloadEffect("tap01.wav"));
    const unsigned first = player().playEffect("tap01.wav");
    EXPECT_NE(first, 0u);
    // Ids still count up by one without a record, so they cannot be derived from its length.
    EXPECT_EQ(player().playEffect("tap01.wav"), first + 1);
    EXPECT_EQ(player().playEffect("missing.ogg"), 0u);
    EXPECT_TRUE(player().playMusic("tap01.wav", true));
    player().pauseMusic();
    EXPECT_FALSE(player().isMusicPlaying());
    player().resumeMusic();
    EXPECT_TRUE(player().isMusicPlaying());
    player().setEffectVolume(0.5f);
    player().stopMusic();
    EXPECT_FALSE(player().isMusicPlaying());
    engine::FileUtils::shared().setResourceRoot(resourceRoot);
    EXPECT_TRUE(silent.requests().empty());

    engine::SilentAudioBackend::setRecording(true);
    // The switch is static and acts on the backend already installed. A stop with no music playing
    // is still recorded, as the one entry.
    player().stopMusic();
    EXPECT_EQ(silent.requests(), std::vector<AudioRequest>{{.kind = Kind::StopMusic}});
}

TEST_F(AudioPlayerTest, VolumesReadBackExactlyAndReachTheBackendClamped) {
    struct Case {
        float set;
        float backendGets;
    };
    // The fade-out lowers 0.6 by 0.075 in double precision until it drops below 0.
    const float fadeStep = static_cast<float>(0.6f - 0.075);
    // The player keeps the value as it was set, and the backend gets it limited to 0 to 1: -0.075
    // reads back as -0.075 but arrives as 0, and 1.5 arrives as 1.
    const Case cases[] = {{0.6f, 0.6f}, {fadeStep, fadeStep}, {1.0f / 3, 1.0f / 3}, {0.0f, 0.0f},
                          {-0.075f, 0.0f}, {1.5f, 1.0f}};
    engine::SilentAudioBackend& silent = installSilentBackend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        player().setMusicVolume(c.set);
        player().setEffectVolume(c.set);
        // An exact comparison on purpose: 1/3 would expose a getter that converts or rounds on the
        // way.
        EXPECT_EQ(player().getMusicVolume(), c.set);
        EXPECT_EQ(player().getEffectVolume(), c.set);
        ASSERT_EQ(silent.requests().size(), 2u);
        EXPECT_EQ(silent.requests()[0], (AudioRequest{.kind = Kind::SetMusicVolume, .volume = c.backendGets}));
        EXPECT_EQ(silent.requests()[1], (AudioRequest{.kind = Kind::SetEffectVolume, .volume = c.backendGets}));
        // Empties the record so that the next case again finds its two requests at 0 and 1.
        silent.clearRequests();
    }

    // A newly installed backend starts at the player's volumes.
    player().setEffectVolume(2.0f);
    player().setMusicVolume(0.25f);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    engine::SilentAudioBackend& fresh = *backend;
    // Installed directly, because installSilentBackend would clear the very requests checked here.
    // The volume 2 set above arrives as 1, effects before music.
    player().setBackend(std::move(backend));
    std::vector<AudioRequest> expected = {{.kind = Kind::SetEffectVolume, .volume = 1.0f},
                                          {.kind = Kind::SetMusicVolume, .volume = 0.25f}};
    EXPECT_EQ(fresh.requests(), expected);
}

// One sound format to try: the name the mixer is asked about, the file to create and the function
// that writes it.
struct SoundFormat {
    const char* decoder;
    const char* fileName;
    bool (*write)(const std::string& path);
    bool alwaysDecodable;  // SDL2_mixer decodes WAV without any codec library
};

// GoogleTest uses this to print the parameter, which would otherwise show as raw bytes.
std::ostream& operator<<(std::ostream& out, const SoundFormat& format) { return out << format.fileName; }

class MixerFormatTest : public AudioPlayerTest, public ::testing::WithParamInterface<SoundFormat> {};

TEST_P(MixerFormatTest, GeneratedFileLoadsAndPlays) {
    const SoundFormat& format = GetParam();
    // Codec support depends on the machine's SDL2_mixer, so a format it lacks is skipped, while
    // WAV has no way to skip.
    if (!format.alwaysDecodable && !engine::sdlMixerCanDecode(format.decoder))
        GTEST_SKIP() << "SDL2_mixer on this machine does not decode " << format.decoder;
    std::string file = path(format.fileName);
    ASSERT_TRUE(format.write(file));
    player().setBackend(engine::makeSdlMixerAudioBackend());

    EXPECT_TRUE(player().preloadEffect(file));
    unsigned first = player().playEffect(file);
    // The same effect is started twice without a stop, and each play needs its own id so that one
    // can be stopped alone.
    unsigned second = player().playEffect(file);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    player().stopEffect(first);
    // The second play has not been stopped at this point, so the effect is unloaded while it may
    // still be in use.
    player().unloadEffect(file);
    EXPECT_NE(player().playEffect(file), 0u) << "an unloaded effect loads again";

    ASSERT_TRUE(player().playMusic(file));
    EXPECT_TRUE(player().isMusicPlaying());
    player().pauseMusic();
    EXPECT_FALSE(player().isMusicPlaying());
    player().resumeMusic();
    EXPECT_TRUE(player().isMusicPlaying());
    player().setMusicVolume(0.3f);
    EXPECT_EQ(player().getMusicVolume(), 0.3f);
    player().stopMusic();
    EXPECT_FALSE(player().isMusicPlaying());
}

// The last argument names each test after its decoder. The file names would not do, since a dot is
// not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Formats, MixerFormatTest,
                         ::testing::Values(SoundFormat{"WAVE", "tone.wav", services_test::writeWavSine, true},
                                           SoundFormat{"OGG", "tone.ogg", services_test::writeOggSine, false},
                                           SoundFormat{"MP3", "voice.mp3", services_test::writeSilentMp3, false}),
                         [](const auto& info) { return std::string(info.param.decoder); });

TEST_F(AudioPlayerTest, MixerFailsCleanlyOnMissingAndBrokenFiles) {
    engine::setWarningsQuiet(true);
    std::string music = path("music.wav");
    std::string broken = path("broken.ogg");
    ASSERT_TRUE(services_test::writeWavSine(music));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // mixer opens the file.
    std::ofstream(broken) << "not a sound";
    player().setBackend(engine::makeSdlMixerAudioBackend());

    for (const std::string& bad : {path("missing.ogg"), broken}) {
        SCOPED_TRACE(bad);
        // Good music is started anew in each round. Without it, the check that a failed playMusic
        // stops the old music would pass trivially.
        ASSERT_TRUE(player().playMusic(music));
        EXPECT_FALSE(player().preloadEffect(bad));
        EXPECT_EQ(player().playEffect(bad), 0u);
        EXPECT_FALSE(player().playMusic(bad));
        EXPECT_FALSE(player().isMusicPlaying()) << "the old music stops for the new one";
        // Nothing was loaded and no music is playing, so these three calls check that the player
        // puts up with them.
        player().unloadEffect(bad);
        player().pauseMusic();
        player().resumeMusic();
    }
}

TEST_F(AudioPlayerTest, WithoutAnAudioDeviceTheMixerPlaysNothing) {
    engine::setWarningsQuiet(true);
    // Replaces the dummy driver for this test. It comes before the backend is made, so the mixer
    // meets the bad name whenever it opens the device.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string file = path("tone.wav");
    ASSERT_TRUE(services_test::writeWavSine(file));
    player().setBackend(engine::makeSdlMixerAudioBackend());

    // The file itself is a proper WAV, so the failure comes from the device.
    EXPECT_FALSE(player().preloadEffect(file));
    EXPECT_EQ(player().playEffect(file), 0u);
    EXPECT_FALSE(player().playMusic(file));
    EXPECT_FALSE(player().isMusicPlaying());
    player().setEffectVolume(0.5f);
    // The volume lives in the player, so it reads back even when no device opened.
    EXPECT_EQ(player().getEffectVolume(), 0.5f);
}

}  // namespace
