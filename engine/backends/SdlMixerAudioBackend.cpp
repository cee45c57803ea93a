// engine::AudioBackend on SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/backends/AudioBackends.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The mixer converts each effect it loads to this output format. A chunk of 2048 sample frames at
// 44100 Hz is about 46 ms of sound, which bounds how promptly a started effect is heard.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 2048;
// Mixing channels: enough for the many short effects a busy frame starts.
constexpr int kMixingChannels = 32;

// Scales a volume of 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.3 gives
// 38.4 and so 38, 0.5 gives 64. Nothing is clamped here.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The game's music and effects are Ogg Vorbis, its voices MP3.
constexpr int kDecoders = MIX_INIT_OGG | MIX_INIT_MP3;

// Opens SDL's audio and the mixer; both are reference counted, so every
// successful call is paired with one `closeMixer`. The decoders are started
// here rather than on first use so that the mixer lists them.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // A failed open must leave nothing behind, because callers run `closeMixer` only after
    // success; hence the audio subsystem started above is stopped again here.
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Mix_Init returns the decoders that are running, so the mask has to match in full: Ogg Vorbis
    // alone still warns. A missing decoder is not a failure, as the device works and other formats
    // can play.
    if ((Mix_Init(kDecoders) & kDecoders) != kDecoders)
        logWarningOnce(std::string("audio: SDL2_mixer lacks a decoder (") + Mix_GetError() +
                       "); Ogg Vorbis or MP3 files will not play");
    return true;
}

// Undoes `openMixer` in reverse order, since the mixer's device runs on SDL's audio subsystem.
void closeMixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opens the device on the first preload or play, not on construction. Effects are loaded once per
// path and kept until unloaded, while a single piece of music is held at a time.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    ~SdlMixerAudioBackend() override;

    bool preloadEffect(const std::string& path) override { return chunkFor(path) != nullptr; }
    unsigned playEffect(const std::string& path) override;
    void stopEffect(unsigned playId) override;
    void unloadEffect(const std::string& path) override;
    void unloadAllEffects() override;
    void setEffectVolume(float volume) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

private:
    // Closed means not tried yet. Failed is final, so a machine without sound pays for one attempt
    // and then every load or play returns early.
    enum class Device { Closed, Open, Failed };

    bool deviceReady();
    Mix_Chunk* chunkFor(const std::string& path);

    Device _device = Device::Closed;
    // Owned here: each chunk must go through Mix_FreeChunk before the mixer closes.
    std::map<std::string, Mix_Chunk*> _chunks;
    // Owned, and null when no music is loaded. Music that has played to its end stays loaded until
    // it is stopped or replaced.
    Mix_Music* _music = nullptr;
    // The id of the play last started on each mixing channel: a stale id
    // never matches, so stopping it cannot stop a later effect.
    std::vector<unsigned> _channelPlayIds;
    // Play ids count up from 1; 0 is kept for "nothing was started".
    unsigned _lastPlayId = 0;
    float _effectVolume = 1;
    float _musicVolume = 1;
};

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Chunks and music are loaded only after the device has opened, so in the other two states
    // there is nothing to free and no mixer to close.
    if (_device != Device::Open) return;
    // Playback stops before the sound data is freed, and the mixer closes last because freeing
    // chunks and music still needs it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    closeMixer();
}

bool SdlMixerAudioBackend::deviceReady() {
    if (_device == Device::Closed) {
        if (!openMixer()) {
            _device = Device::Failed;
            logWarningOnce(std::string("audio: the audio device cannot be opened (") + SDL_GetError() +
                           "); sound is off. Without a sound device, set SDL_AUDIODRIVER=dummy.");
            return false;
        }
        _device = Device::Open;
        // One entry for each channel the mixer really allocated, so a channel number indexes it
        // directly; 0 marks a channel with no play to stop.
        _channelPlayIds.assign(static_cast<size_t>(Mix_AllocateChannels(kMixingChannels)), 0);
        // Volumes set while the device was closed were only stored, and take effect here. This
        // follows the allocation because -1 addresses the channels that exist at that moment.
        Mix_Volume(-1, mixerVolume(_effectVolume));
        Mix_VolumeMusic(mixerVolume(_musicVolume));
    }
    return _device == Device::Open;
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    // The device must be open before a load, since the mixer converts the samples to the device's
    // format as it reads them.
    if (!deviceReady()) return nullptr;
    if (auto found = _chunks.find(path); found != _chunks.end()) return found->second;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    // Closed here, not by the mixer: it leaks the file when no decoder recognises the data.
    if (file) SDL_RWclose(file);
    if (!chunk) {
        // A failure is not remembered in `_chunks`, so the next request for this path tries the
        // file again.
        logWarningOnce("audio: cannot load the effect " + path + ": " + Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(path, chunk);
    return chunk;
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // Channel -1 picks the first free one and 0 means no repeats. When all channels are busy the
    // result is -1: the new effect is dropped and running ones are left alone.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || static_cast<size_t>(channel) >= _channelPlayIds.size()) {
        logWarningOnce(std::string("audio: an effect was dropped: ") + Mix_GetError());
        return 0;
    }
    // Skips 0 when the counter wraps, because callers read 0 as failure and `stopEffect` ignores
    // it.
    if (++_lastPlayId == 0) _lastPlayId = 1;
    _channelPlayIds[static_cast<size_t>(channel)] = _lastPlayId;
    return _lastPlayId;
}

void SdlMixerAudioBackend::stopEffect(unsigned playId) {
    if (playId == 0) return;
    for (size_t channel = 0; channel < _channelPlayIds.size(); ++channel) {
        if (_channelPlayIds[channel] != playId) continue;
        // Clearing the entry makes a second stop with the same id do nothing. An effect that ended
        // by itself keeps its entry until the channel is reused; stopping it then halts an idle
        // channel.
        _channelPlayIds[channel] = 0;
        Mix_HaltChannel(static_cast<int>(channel));
        return;
    }
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    auto found = _chunks.find(path);
    if (found == _chunks.end()) return;
    // Frees the samples only after halting every channel that plays them.
    Mix_FreeChunk(found->second);
    _chunks.erase(found);
}

void SdlMixerAudioBackend::unloadAllEffects() {
    if (_device == Device::Open) Mix_HaltChannel(-1);
    // Ids handed out before this call no longer match a channel, so a late `stopEffect` with one
    // of them has no effect.
    std::fill(_channelPlayIds.begin(), _channelPlayIds.end(), 0u);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
}

void SdlMixerAudioBackend::setEffectVolume(float volume) {
    _effectVolume = volume;
    if (_device == Device::Open) Mix_Volume(-1, mixerVolume(volume));
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!deviceReady()) return false;
    // The old music is freed before the new file is tried, so a failed load leaves silence rather
    // than the previous piece.
    stopMusic();
    _music = Mix_LoadMUS(path.c_str());
    if (!_music) {
        logWarningOnce("audio: cannot load the music " + path + ": " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    // A loop count of -1 repeats until stopped, 1 plays the piece once.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
        logWarningOnce("audio: cannot play the music " + path + ": " + Mix_GetError());
        stopMusic();
        return false;
    }
    return true;
}

// Halts before freeing, then clears the pointer, which the other music methods test. With no music
// loaded no mixer call is made, so this also works before the device is open.
void SdlMixerAudioBackend::stopMusic() {
    if (!_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

void SdlMixerAudioBackend::pauseMusic() {
    if (_music) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (_music) Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic still reports paused music as playing, hence the separate test for a pause.
    return _music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    _musicVolume = volume;
    if (_device == Device::Open) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace

std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend() { return std::make_unique<SdlMixerAudioBackend>(); }

bool sdlMixerCanDecode(const std::string& decoder) {
    // Takes its own counted open and close, so it works with or without a live backend and leaves
    // one running. The answer is true only if the decoder serves both effects and music, and false
    // when no device opens.
    if (!openMixer()) return false;
    bool can = Mix_HasChunkDecoder(decoder.c_str()) && Mix_HasMusicDecoder(decoder.c_str());
    closeMixer();
    return can;
}

}  // namespace engine
