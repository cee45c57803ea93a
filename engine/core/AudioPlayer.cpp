/*
 * Resolves file names to full paths and passes the sound requests on to the installed backend.
 * Both volumes are stored as given and clamped only on their way out, so a backend installed later
 * can be brought to the same levels. A silent backend is in place from construction on, which is
 * why the methods call through the pointer without checking it.
 */
#include "engine/core/AudioPlayer.h"

#include <algorithm>

#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"

namespace engine {

namespace {

// NaN and anything at or below 0 is silence.
float clampedVolume(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

std::string fullPath(const std::string& file) { return FileUtils::shared().fullPathForFilename(file); }

}  // namespace

AudioPlayer& AudioPlayer::shared() {
    static AudioPlayer player;
    return player;
}

AudioPlayer::AudioPlayer() : _backend(std::make_unique<SilentAudioBackend>()) {}

void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend closes its device before the new one may open it.
    _backend.reset();
    // The pointer must not stay null here: the two calls below and every later request dereference
    // it.
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Levels set before this backend arrived are sent again: a stored -0.1 goes out as 0, a stored
    // 1.5 as 1.
    _backend->setEffectVolume(clampedVolume(_effectVolume));
    _backend->setMusicVolume(clampedVolume(_musicVolume));
}

bool AudioPlayer::preloadEffect(const std::string& file) { return _backend->preloadEffect(fullPath(file)); }

unsigned AudioPlayer::playEffect(const std::string& file) {
    return _backend->playEffect(FileUtils::shared().fullPathForFilename(file, _effectPath));
}

void AudioPlayer::stopEffect(unsigned playId) { _backend->stopEffect(playId); }

void AudioPlayer::unloadEffect(const std::string& file) { _backend->unloadEffect(fullPath(file)); }

void AudioPlayer::releaseSounds() {
    // Unloading ends the plays of effects; music needs its own stop.
    _backend->stopMusic();
    _backend->unloadAllEffects();
}

void AudioPlayer::setEffectVolume(float volume) {
    _effectVolume = volume;
    _backend->setEffectVolume(clampedVolume(volume));
}

bool AudioPlayer::playMusic(const std::string& file, bool loop) { return _backend->playMusic(fullPath(file), loop); }

void AudioPlayer::stopMusic() { _backend->stopMusic(); }

void AudioPlayer::pauseMusic() { _backend->pauseMusic(); }

void AudioPlayer::resumeMusic() { _backend->resumeMusic(); }

bool AudioPlayer::isMusicPlaying() const { return _backend->isMusicPlaying(); }

void AudioPlayer::setMusicVolume(float volume) {
    _musicVolume = volume;
    _backend->setMusicVolume(clampedVolume(volume));
}

}  // namespace engine
