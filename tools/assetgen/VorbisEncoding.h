// Ogg Vorbis files (libvorbisenc), mono: SDL2_mixer plays them both as
// effects and as music.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The same samples give the same bytes: the stream's serial number is fixed.
std::vector<uint8_t> oggVorbisFile(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace assetgen
