// What an audio backend does for the audio player (SDL2_mixer, silent).
#pragma once

#include <string>

namespace engine {

// Paths are full paths; volumes are already clamped to 0..1. Every call
// comes from the main thread.
class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // Decodes the effect and keeps it for later plays; false when it cannot be loaded.
    virtual bool preloadEffect(const std::string& path) = 0;
    // Starts the effect once (loading it first when needed); returns the id of
    // this play, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path) = 0;
    // Stops one play; an id that has ended, or was never handed out, is ignored.
    virtual void stopEffect(unsigned playId) = 0;
    // Forgets a loaded effect, stopping its plays.
    virtual void unloadEffect(const std::string& path) = 0;
    // Forgets every loaded effect, stopping every play.
    virtual void unloadAllEffects() = 0;
    virtual void setEffectVolume(float volume) = 0;

    // Replaces the music; false (and no music) when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music is playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace engine
