/*
 * Plays music, numbered effects and downloaded voices through one audio player. The chosen volumes
 * are kept here apart from the player's own, so a fade can lower the player's music volume and
 * still restore the chosen one. A fade runs on a timer that ends in ChangeBGM. Numbered effects
 * are remembered in a list that resetUseEffect has to empty every frame, and voices are played
 * from the cache or fetched first.
 */
#include "presentation/Sound.h"

#include "engine/base/FormattedText.h"
#include "engine/base/String.h"
#include "engine/core/AudioPlayer.h"
#include "host/HostGlobals.h"
#include "presentation/DownLoadSound.h"
#include "webimage/WebCacheUtils.h"

namespace {

constexpr float kDefaultEffectVolume = 0.5f;
constexpr float kDefaultMusicVolume = 0.6f;
constexpr float kFadeStepSeconds = 0.1f;
constexpr double kFadeStepVolume = 0.075;
constexpr const char* kFadeTimerKey = "FadeOutBGM";

struct EffectFile {
    int id;
    const char* file;
};

// Ids 23 and 28 name the same file.
constexpr EffectFile kEffectFiles[] = {
    {1, "tap01.ogg"},
    {2, "tap02.ogg"},
    {3, "tap03.ogg"},
    {4, "tap04.ogg"},
    {5, "tm2_laser000.ogg"},
    {6, "tm2_bom002.ogg"},
    {7, "tm2_gun006_minigunlp2.ogg"},
    {8, "se_tsukikagebon_se_syber08.ogg"},
    {9, "se_tsukikagebon_explosion07.ogg"},
    {10, "se_tsukikagebon_explosion03.ogg"},
    {11, "target_v.ogg"},
    {12, "wn_v.ogg"},
    {13, "tm2_laser002_c.ogg"},
    {14, "se_tsukikagebon_magical01.ogg"},
    {15, "se_tsukikagebon_magical13.ogg"},
    {16, "kettei.ogg"},
    {17, "cancel.ogg"},
    {18, "alert.ogg"},
    {19, "bossbaku.ogg"},
    {20, "hidan.ogg"},
    {21, "itemget.ogg"},
    {22, "lockon.ogg"},
    {23, "zakotap.ogg"},
    {24, "ziguntama.ogg"},
    {25, "cutin.ogg"},
    {26, "charge.ogg"},
    {27, "chargebreak.ogg"},
    {28, "zakotap.ogg"},
    {29, "zakotap2.ogg"},
    {30, "zakotap3.ogg"},
    {31, "zakotap4.ogg"},
    {32, "tm2_bom001.ogg"},
};

struct MusicRange {
    int first;
    int last;
};

constexpr MusicRange kMusicNumbers[] = {{1000, 1001}, {2002, 2021}, {3000, 3006}};

}  // namespace

Sound* Sound::create(engine::AudioPlayer& player) { return engine::createWithInit<Sound>(player); }

// The dictionary is null until init has run. Downloads hold a plain pointer back to this object,
// so it is cleared before the object goes.
Sound::~Sound() {
    if (!pendingDownloads) return;
    for (const auto& [url, download] : pendingDownloads->items())
        if (auto* pending = dynamic_cast<DownLoadSound*>(download)) pending->owner = nullptr;
}

bool Sound::init(engine::AudioPlayer& player) {
    audioPlayer = &player;
    effectVolume = kDefaultEffectVolume;
    musicVolume = kDefaultMusicVolume;
    audioPlayer->setEffectVolume(effectVolume);
    audioPlayer->setMusicVolume(musicVolume);
    currentBgm = 0;
    effectFiles = engine::IntDictionary::create();
    effectsThisFrame = engine::Array::create();
    pendingDownloads = engine::Dictionary::create();
    for (const EffectFile& effect : kEffectFiles)
        effectFiles->setObject(engine::String::create(effect.file), effect.id);
    // Walks ids from 1 to the count, so the table's ids must have no gaps: without id 5 the count
    // would be 31 and id 32 would not be preloaded.
    for (long id = 1; id <= static_cast<long>(effectFiles->count()); ++id)
        if (auto* file = effectFiles->get<engine::String>(id)) audioPlayer->preloadEffect(file->getText());
    return true;
}

// During a fade this raises or lowers the player's volume at once, and the fade goes on from
// there.
void Sound::setBGMVolume(float volume) {
    musicVolume = volume;
    audioPlayer->setMusicVolume(volume);
}

void Sound::setSEVolume(float volume) {
    effectVolume = volume;
    audioPlayer->setEffectVolume(volume);
}

void Sound::ChangeBGM(int number) {
    // While the music volume is 0 or below, requests are dropped, number 0 included, and
    // currentBgm stays as it was.
    if (musicVolume <= 0) return;
    if (number == 0) {
        audioPlayer->stopMusic();
        currentBgm = 0;
        return;
    }
    if (number == currentBgm) return;
    audioPlayer->setMusicVolume(musicVolume);
    audioPlayer->playMusic(getSoundFileName(number), true);
    currentBgm = number;
}

// A call during a fade replaces the pending number and keeps the volume reached so far; asking for
// the current number leaves a running fade as it is.
void Sound::ChangeBGM_FadeOut(int number) {
    if (number == currentBgm) return;
    pendingBgm = number;
    unschedule(kFadeTimerKey);
    schedule(kFadeTimerKey, [this](float dt) { FadeOutBGM(dt); }, kFadeStepSeconds);
    // The manager is never in the scene, so its timers would stay paused.
    resumeSchedulerAndActions();
}

// Lowers only the player's volume, one step per tick. From 0.6, steps of 0.075 take about eight
// ticks, or 0.8 seconds, before the music changes.
void Sound::FadeOutBGM(float) {
    float volume = audioPlayer->getMusicVolume();
    if (volume > 0) {
        audioPlayer->setMusicVolume(static_cast<float>(volume - kFadeStepVolume));
        return;
    }
    // Restored here because ChangeBGM does not set the volume when it stops the music or returns
    // early.
    audioPlayer->setMusicVolume(musicVolume);
    ChangeBGM(pendingBgm);
    unschedule(kFadeTimerKey);
}

void Sound::pauseBGM() { audioPlayer->pauseMusic(); }

void Sound::resumeBGM() { audioPlayer->resumeMusic(); }

void Sound::Effect(int id) {
    if (effectVolume <= 0) return;
    auto* file = effectFiles->get<engine::String>(id);
    if (!file) return;
    // Compares files, not ids, so 23 and 28 count as one effect within a frame.
    for (engine::Ref* started : effectsThisFrame->items())
        if (file->isEqual(dynamic_cast<engine::String*>(started))) return;
    audioPlayer->playEffect(file->getText());
    effectsThisFrame->addObject(file);
}

// Skips both the volume test and the once-per-frame list that numbered effects go through.
void Sound::Effect(const std::string& path) { audioPlayer->playEffect(path); }

void Sound::Effect_DL(const std::string& url) {
    std::string path = WebCacheUtils::sharedFileUtils().cachePathForURL(url);
    // A URL without a cache file can be neither kept nor played.
    if (path.empty()) return;
    if (WebCacheUtils::sharedFileUtils().isReadableCacheFile(path)) {
        Effect(path);
        return;
    }
    // The URL is the key, so a repeated request starts no second download while the first is still
    // listed.
    if (pendingDownloads->hasKey(url)) return;
    DownLoadSound* download = DownLoadSound::create(this);
    download->initWithURL(url);
    pendingDownloads->setObject(download, url);
}

void Sound::resetUseEffect() { effectsThisFrame->removeAllObjects(); }

// Both ends of a range count: 2002 and 2021 pass, 2001 and 2022 do not.
bool Sound::checkBGMNumber(int number) {
    for (const MusicRange& range : kMusicNumbers)
        if (number >= range.first && number <= range.last) return true;
    return false;
}

std::string Sound::getSoundFileName(int number) { return engine::formattedText("bgm%04d.ogg", number); }

// Voice 42 of kind 1 ends in "/voice/vc_00042_1.mp3"; the id is padded to five digits.
std::string Sound::_voiceUrl(int voiceId, int kind) {
    return engine::formattedText("%s/voice/vc_%05d_%01d.mp3", imageServerBaseUrl().c_str(), voiceId, kind);
}
