// The sound manager on the silent audio backend: effects at most once per
// frame, music changes and the fade-out through real frames, volumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/core/AudioPlayer.h"
#include "host/HostGlobals.h"
#include "presentation/Sound.h"
#include "tests/presentation/PresentationTest.h"

namespace presentation_test {
namespace {

using Kind = engine::AudioRequest::Kind;

// Runs the sound manager against a backend that records requests instead of playing them, so the
// tests judge it by the order and files of those requests and by the player's volumes. The player
// owns the backend, and the fixture keeps a plain pointer for reading the log. Setup installs the
// backend before the manager is created, because creation already sends requests. Fades need real
// frames, which the base fixture's scene supplies.
class SoundTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        player().setBackend(std::move(backend));
        sound = Sound::create(player());
        // Drops the requests made while the manager was created, so a test sees only its own.
        audio->clearRequests();
    }
    void TearDown() override {
        // The manager goes first, while the player it was given still has a backend.
        sound.reset();
        player().setBackend(nullptr);
        PresentationTest::TearDown();
    }
    static engine::AudioPlayer& player() { return engine::AudioPlayer::shared(); }
    static std::string packPath(const std::string& file) {
        return engine::FileUtils::shared().fullPathForFilename(file);
    }
    // The files of the requests of one kind, in order.
    std::vector<std::string> paths(Kind kind) const {
        std::vector<std::string> found;
        for (const auto& request : audio->requests())
            if (request.kind == kind) found.push_back(request.path);
        return found;
    }

    engine::SilentAudioBackend* audio = nullptr;
    engine::RefPtr<Sound> sound;
};

TEST_F(SoundTest, StartsWithDefaultVolumesAndEveryEffectPreloaded) {
    // The fixture has already cleared its log, so a second backend and manager are needed to see
    // the preloads.
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    engine::SilentAudioBackend* fresh = backend.get();
    player().setBackend(std::move(backend));
    engine::RefPtr<Sound> started(Sound::create(player()));

    EXPECT_FLOAT_EQ(player().getMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(player().getEffectVolume(), 0.5f);
    EXPECT_EQ(started->getCurrentBgm(), 0);
    std::vector<std::string> preloaded;
    for (const auto& request : fresh->requests())
        if (request.kind == Kind::PreloadEffect) preloaded.push_back(request.path);
    ASSERT_EQ(preloaded.size(), 32u);
    EXPECT_EQ(preloaded.front(), packPath("tap01.ogg"));
    EXPECT_EQ(preloaded[19], packPath("hidan.ogg"));
    // The list starts at id 1, so an id's file is at index id - 1: ids 23 and 28 are at 22 and 27.
    EXPECT_EQ(preloaded[22], preloaded[27]);  // ids 23 and 28 share a file
    EXPECT_EQ(preloaded.back(), packPath("tm2_bom001.ogg"));
    for (const std::string& file : preloaded) EXPECT_TRUE(engine::FileUtils::shared().isFileExist(file)) << file;
}

TEST_F(SoundTest, AnEffectStartsAtMostOncePerFrame) {
    for (int i = 0; i < 3; ++i) sound->Effect(20);
    sound->Effect(23);
    sound->Effect(28);  // the same file as 23
    // Five calls leave two requests. The limit goes by file and not by id, so 28 is dropped after
    // 23.
    EXPECT_EQ(paths(Kind::PlayEffect), (std::vector<std::string>{packPath("hidan.ogg"), packPath("zakotap.ogg")}));

    // Clears the record of used effects by hand, in place of a new frame, and effect 20 may sound
    // again.
    sound->resetUseEffect();
    sound->Effect(20);
    sound->Effect(99);  // no such effect
    // Two requests from before and one new; the unknown number adds none.
    EXPECT_EQ(paths(Kind::PlayEffect).size(), 3u);
    EXPECT_EQ(paths(Kind::PlayEffect).back(), packPath("hidan.ogg"));
}

TEST_F(SoundTest, ChangeBgmSwitchesOnlyToOtherMusic) {
    sound->ChangeBGM(2002);
    sound->ChangeBGM(2002);
    EXPECT_EQ(paths(Kind::PlayMusic), std::vector<std::string>{packPath("bgm2002.ogg")});
    EXPECT_TRUE(player().isMusicPlaying());
    EXPECT_EQ(sound->getCurrentBgm(), 2002);

    // Number 0 stands for no music: it stops what is playing and starts nothing.
    sound->ChangeBGM(0);
    EXPECT_EQ(paths(Kind::StopMusic).size(), 1u);
    EXPECT_FALSE(player().isMusicPlaying());
    EXPECT_EQ(sound->getCurrentBgm(), 0);
}

TEST_F(SoundTest, MutedVolumesSilenceMusicAndNumberedEffectsButNotFiles) {
    sound->setBGMVolume(0);
    sound->setSEVolume(0);
    sound->ChangeBGM(2002);
    sound->ChangeBGM_FadeOut(3000);
    // Longer than the one second a fade takes, so a fade that had started would have requested its
    // music by now.
    frames(framesFor(1.5f));
    sound->Effect(20);
    // A file given by path takes the other overload, which does not look at the muted effect
    // volume.
    sound->Effect(packPath("kettei.ogg"));
    EXPECT_TRUE(paths(Kind::PlayMusic).empty());
    EXPECT_EQ(sound->getCurrentBgm(), 0);
    EXPECT_EQ(paths(Kind::PlayEffect), std::vector<std::string>{packPath("kettei.ogg")});
}

TEST_F(SoundTest, FadeOutStepsTheVolumeDownEveryTenthOfASecondThenStartsTheMusic) {
    sound->ChangeBGM(2002);
    // The loop below ends at the first music request, so the one for 2002 must not be left in the
    // log.
    audio->clearRequests();
    sound->ChangeBGM_FadeOut(1001);

    std::vector<float> volumes;
    int framesToMusic = 0;
    for (int frame = 1; frame <= framesFor(2) && paths(Kind::PlayMusic).empty(); ++frame) {
        float before = player().getMusicVolume();
        frames(1);
        if (player().getMusicVolume() != before) volumes.push_back(player().getMusicVolume());
        framesToMusic = frame;
    }
    // Eight steps of 0.075 from 0.6 leave a tiny positive remainder; the
    // ninth goes below zero, the tenth restores the volume and switches.
    ASSERT_EQ(volumes.size(), 10u);
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(volumes[i], 0.6f - 0.075f * float(i + 1), 1e-6) << "step " << i + 1;
    EXPECT_GT(volumes[7], 0);
    EXPECT_LT(volumes[8], 0);
    EXPECT_FLOAT_EQ(volumes[9], 0.6f);
    // Ten steps of 0.1 s make one second, or 60 frames.
    EXPECT_NEAR(framesToMusic, framesFor(1.0f), 2);

    EXPECT_EQ(paths(Kind::PlayMusic), std::vector<std::string>{packPath("bgm1001.ogg")});
    EXPECT_EQ(sound->getCurrentBgm(), 1001);
    EXPECT_FLOAT_EQ(player().getMusicVolume(), 0.6f);
    // Half a second would hold five more steps, enough for a running timer to show itself.
    frames(framesFor(0.5f));
    EXPECT_EQ(paths(Kind::PlayMusic).size(), 1u);  // the fade timer has stopped
}

TEST_F(SoundTest, FadeOutToTheMusicPlayingDoesNothing) {
    sound->ChangeBGM(2002);
    audio->clearRequests();
    sound->ChangeBGM_FadeOut(2002);
    frames(framesFor(0.5f));
    // Not even a stop or a restart is requested when the target is already playing.
    EXPECT_TRUE(audio->requests().empty());
}

TEST_F(SoundTest, MusicNumbersAndFiles) {
    for (int accepted : {1000, 1001, 2002, 2021, 3000, 3006}) EXPECT_TRUE(Sound::checkBGMNumber(accepted)) << accepted;
    // Apart from 0, these lie just outside the accepted numbers, so a range widened by one fails.
    // 0 is refused although ChangeBGM takes it to stop the music.
    for (int refused : {0, 999, 1002, 2001, 2022, 2999, 3007}) EXPECT_FALSE(Sound::checkBGMNumber(refused)) << refused;
    EXPECT_EQ(Sound::getSoundFileName(2002), "bgm2002.ogg");
    for (int number : {1000, 1001, 2010, 3004})
        EXPECT_TRUE(engine::FileUtils::shared().isFileExist(packPath(Sound::getSoundFileName(number)))) << number;
}

TEST_F(SoundTest, VoiceUrlFollowsTheImageServer) {
    std::string previous = imageServerBaseUrl();
    setImageServerBaseUrl("http://images.example:8080");
    EXPECT_EQ(Sound::_voiceUrl(123, 1), "http://images.example:8080/voice/vc_00123_1.mp3");
    // The first number is padded with zeros to five digits, so 7 becomes 00007; the second is
    // appended as it is.
    EXPECT_EQ(Sound::_voiceUrl(7, 0), "http://images.example:8080/voice/vc_00007_0.mp3");
    // The address is shared by the whole process, so later tests would otherwise inherit the one
    // set here.
    setImageServerBaseUrl(previous);
}

}  // namespace
}  // namespace presentation_test
