// Saves a placeholder sound in the format its name asks for.
#pragma once

#include <filesystem>

#include "tools/assetgen/ManifestEntry.h"

namespace assetgen {

// ".ogg" gives Ogg Vorbis; ".wav" and ".mp3" give WAV data, which SDL2_mixer
// recognises by its content when it loads an effect (it does not for music:
// an ".mp3" placeholder plays as an effect only). Throws GenerationError.
void saveSound(const Tone& tone, const std::filesystem::path& path);

}  // namespace assetgen
