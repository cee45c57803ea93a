// An audio backend that plays nothing (tests, headless runs), and records
// every request while recording is on.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/AudioBackend.h"

namespace engine {

struct AudioRequest {
    enum class Kind {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        UnloadEffect,
        UnloadAllEffects,
        SetEffectVolume,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
    };
    Kind kind;
    std::string path{};   // effect and music requests
    unsigned playId = 0;  // PlayEffect (the id handed back, 0 for none) and StopEffect
    float volume = 0;     // volume requests, as the backend got them (clamped)
    bool loop = false;    // PlayMusic

    bool operator==(const AudioRequest&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AudioRequest& request);

// Behaves like a player with no speaker: a file that exists "plays" (effects
// get ids, music counts as playing until stopped, it never ends by itself);
// a missing file fails as it would on a real device.
class SilentAudioBackend final : public AudioBackend {
public:
    // Recording (for tests and tools), for every silent backend, is off by
    // default: a host's process plays sounds for as long as it lives, and the
    // record would only grow.
    static void setRecording(bool on);
    // The requests made while recording was on, oldest first.
    const std::vector<AudioRequest>& requests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

    bool preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path) override;
    void stopEffect(unsigned playId) override;
    void unloadEffect(const std::string& path) override;
    void unloadAllEffects() override;
    void setEffectVolume(float volume) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return _musicPlaying && !_musicPaused; }
    void setMusicVolume(float volume) override;

private:
    std::vector<AudioRequest> _requests;
    unsigned _lastPlayId = 0;
    bool _musicPlaying = false;
    bool _musicPaused = false;
};

}  // namespace engine
