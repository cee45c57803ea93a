// The samples of a placeholder sound: a sine tone that fades in and out, so it
// starts and stops without a click.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/ManifestEntry.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

// Mono 16-bit samples at kSampleRate, round(seconds * rate) of them; the first
// and the last are silent.
std::vector<int16_t> toneSamples(const Tone& tone);

}  // namespace assetgen
