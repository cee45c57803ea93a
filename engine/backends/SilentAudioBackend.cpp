/*
 * Stands in for a sound device: nothing is played, and a preload or play succeeds exactly when its
 * file exists. Play ids and the music's playing and paused flags are still kept, so callers get
 * plausible answers. While the recording flag is on, each request is also appended to the
 * backend's list, which the stream operator can print one by one. That flag is shared by all
 * instances, but the lists are not.
 */
#include "engine/backends/SilentAudioBackend.h"

#include <ostream>

#include "engine/base/FileUtils.h"

namespace engine {

namespace {

// Checked before a request is built: building one copies its path.
bool recording = false;

bool exists(const std::string& path) { return FileUtils::shared().isFileExist(path); }

// The switch has no default, so a compiler can warn when a new kind lacks a name; "?" covers a
// value outside the enumeration.
const char* kindName(AudioRequest::Kind kind) {
    switch (kind) {
        case AudioRequest::Kind::PreloadEffect: return "preloadEffect";
        case AudioRequest::Kind::PlayEffect: return "playEffect";
        case AudioRequest::Kind::StopEffect: return "stopEffect";
        case AudioRequest::Kind::UnloadEffect: return "unloadEffect";
        case AudioRequest::Kind::UnloadAllEffects: return "unloadAllEffects";
        case AudioRequest::Kind::SetEffectVolume: return "setEffectVolume";
        case AudioRequest::Kind::PlayMusic: return "playMusic";
        case AudioRequest::Kind::StopMusic: return "stopMusic";
        case AudioRequest::Kind::PauseMusic: return "pauseMusic";
        case AudioRequest::Kind::ResumeMusic: return "resumeMusic";
        case AudioRequest::Kind::SetMusicVolume: return "setMusicVolume";
    }
    return "?";
}

}  // namespace

// Prints every field for each kind; those a request does not use show their defaults.
std::ostream& operator<<(std::ostream& out, const AudioRequest& request) {
    return out << kindName(request.kind) << "{path=\"" << request.path << "\" playId=" << request.playId
               << " volume=" << request.volume << " loop=" << request.loop << "}";
}

// Affects only later requests: those already recorded stay in their lists.
void SilentAudioBackend::setRecording(bool on) { recording = on; }

bool SilentAudioBackend::preloadEffect(const std::string& path) {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::PreloadEffect, .path = path});
    return exists(path);
}

// A missing file gives 0 and uses up no id. The request is recorded after the id is known, so the
// record holds what the caller received.
unsigned SilentAudioBackend::playEffect(const std::string& path) {
    unsigned playId = 0;
    if (exists(path)) {
        // Skips 0 on wrap-around, as 0 means that nothing was started.
        if (++_lastPlayId == 0) _lastPlayId = 1;
        playId = _lastPlayId;
    }
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::PlayEffect, .path = path, .playId = playId});
    return playId;
}

// Effects have no playing state here, so stopping one, even with an unknown id, leaves only a
// record.
void SilentAudioBackend::stopEffect(unsigned playId) {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::StopEffect, .playId = playId});
}

void SilentAudioBackend::unloadEffect(const std::string& path) {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::UnloadEffect, .path = path});
}

void SilentAudioBackend::unloadAllEffects() {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::UnloadAllEffects});
}

void SilentAudioBackend::setEffectVolume(float volume) {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::SetEffectVolume, .volume = volume});
}

bool SilentAudioBackend::playMusic(const std::string& path, bool loop) {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::PlayMusic, .path = path, .loop = loop});
    // A missing file also ends the music that was playing, because the new request replaces it
    // either way. A pause does not carry over to the new piece.
    _musicPlaying = exists(path);
    _musicPaused = false;
    return _musicPlaying;
}

void SilentAudioBackend::stopMusic() {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::StopMusic});
    _musicPlaying = false;
    _musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::PauseMusic});
    // Without music there is nothing to pause, so the paused flag is set only while the playing
    // flag is.
    if (_musicPlaying) _musicPaused = true;
}

void SilentAudioBackend::resumeMusic() {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::ResumeMusic});
    // Clears the pause alone; music that was stopped does not start again.
    _musicPaused = false;
}

void SilentAudioBackend::setMusicVolume(float volume) {
    if (recording) _requests.push_back({.kind = AudioRequest::Kind::SetMusicVolume, .volume = volume});
}

}  // namespace engine
