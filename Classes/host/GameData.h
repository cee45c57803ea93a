// Host data that belongs to no scene: the friend party, the pictures to
// reload, the volumes, the loading-view flag and the game mode.
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Array;
}

// The value of gameMode before the host sets it: no battle scene.
inline constexpr int kGameModeUnset = -1;
inline constexpr int kGameModeQuestBattle = 0;
inline constexpr int kGameModePvPBattle = 1;
// bgmVolume and seVolume hold exactly this when the host gave no volume.
inline constexpr float kVolumeNotGiven = -1.0f;

class GameData : public engine::Ref {
public:
    // The process-wide instance, created on first use.
    static GameData* sharedGameData();
    // Releases the instance; the next sharedGameData() makes a new one.
    static void purgeData();
    static GameData* s_gSharedGameData;

    ~GameData() override;
    bool init() { return true; }

    // Both arrays are retained while set (assign through host::assignRetained).
    engine::Array* friendParty = nullptr;         // one record per party slot
    engine::Array* reloadCharaNumbers = nullptr;  // party slot numbers as decimal text
    float bgmVolume = kVolumeNotGiven;
    float seVolume = kVolumeNotGiven;
    bool loadingViewEnabled = false;
    int gameMode = kGameModeUnset;
};
