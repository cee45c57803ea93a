// RIFF WAVE files: 16-bit PCM, mono.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace assetgen
