// Pictures the host downloaded into the writable directory, read outside the
// texture cache; during a battle each is read once (BattlePictureCache.h).
#pragma once

#include <string>

namespace engine {
class Texture2D;
}

// Folders under the writable path: "files/" + the picture kind's folder.
inline constexpr const char* kDownloadFolder = "files/";
inline constexpr const char* kEnemyPictureFolder = "enemy/";
inline constexpr const char* kBossNamePictureFolder = "enemy_name/";

// The picture writable path + "files/" + folder + name as a texture; null
// when the file is missing or cannot be decoded. In a battle every read of a
// picture gives the same texture; outside one each read a new autoreleased one.
engine::Texture2D* readDownloadedPicture(const std::string& folder, const std::string& name);
