// Pictures the host downloaded into the writable directory, read outside the
// texture cache so a newer download is picked up at the next read.
#pragma once

#include <string>

namespace engine {
class Texture2D;
}

// Folders under the writable path: "files/" + the picture kind's folder.
inline constexpr const char* kDownloadFolder = "files/";
inline constexpr const char* kEnemyPictureFolder = "enemy/";
inline constexpr const char* kBossNamePictureFolder = "enemy_name/";

// The picture writable path + "files/" + folder + name as a new autoreleased
// texture; null when the file is missing or cannot be decoded.
engine::Texture2D* readDownloadedPicture(const std::string& folder, const std::string& name);
