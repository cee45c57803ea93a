// The battle's sound manager: music by number with fade-out, numbered effects
// (each at most once per frame) and character voices fetched over HTTP.
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class AudioPlayer;
}

// A scene-graph node (so it can own a timer) that is never attached to the scene.
class Sound : public engine::Node {
public:
    static Sound* create(engine::AudioPlayer& player);
    // Voice downloads still in flight lose their owner and play nothing.
    ~Sound() override;
    using engine::Node::init;
    bool init(engine::AudioPlayer& player);

    void setBGMVolume(float volume);
    void setSEVolume(float volume);
    float getBGMVolume() const { return musicVolume; }
    float getSEVolume() const { return effectVolume; }

    void ChangeBGM(int number);
    void ChangeBGM_FadeOut(int number);
    void pauseBGM();
    void resumeBGM();
    void Effect(int id);
    void Effect(const std::string& path);
    void Effect_DL(const std::string& url);
    void resetUseEffect();

    static bool checkBGMNumber(int number);
    static std::string getSoundFileName(int number);
    static std::string _voiceUrl(int voiceId, int kind);

    int getCurrentBgm() const { return currentBgm; }

    engine::AudioPlayer* audioPlayer = nullptr;
    int currentBgm = 0;
    int pendingBgm = 0;
    engine::RefPtr<engine::IntDictionary> effectFiles;
    engine::RefPtr<engine::Array> effectsThisFrame;
    float musicVolume = 0.6f;
    float effectVolume = 0.5f;
    engine::RefPtr<engine::Dictionary> pendingDownloads;

private:
    void FadeOutBGM(float dt);
};
