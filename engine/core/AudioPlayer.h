// The process-wide player of sound effects and music.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AudioBackend.h"

namespace engine {

// File names are resolved against the resource root unless absolute. Volumes
// read back exactly as set (the fading code steps them below 0); the backend
// gets them clamped to 0..1. Until a backend is installed the player is silent
// (engine/backends/SilentAudioBackend.h).
//
// The shared player is destroyed at exit, closing its backend; a host that
// shuts SDL down itself installs a null backend first.
class AudioPlayer {
public:
    static AudioPlayer& shared();

    // Installs the backend every request goes to (null installs a silent one)
    // and hands it the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() const { return *_backend; }

    bool preloadEffect(const std::string& file);
    // Starts an effect once; returns the play's id for `stopEffect`, 0 when nothing plays.
    unsigned playEffect(const std::string& file);
    void stopEffect(unsigned playId);
    void unloadEffect(const std::string& file);
    // Stops the music and forgets every loaded effect: what a battle leaves at its end.
    void releaseSounds();
    void setEffectVolume(float volume);
    float getEffectVolume() const { return _effectVolume; }

    // Replaces the music; a file that cannot be played leaves no music playing.
    bool playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // True while music is playing and not paused.
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }

private:
    AudioPlayer();

    std::unique_ptr<AudioBackend> _backend;
    float _effectVolume = 1;
    float _musicVolume = 1;
    // The resolved path of the effect being played, kept for the next play:
    // effects play many times a battle, and a path built each time allocates.
    std::string _effectPath;
};

}  // namespace engine
