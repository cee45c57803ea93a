#include "tools/assetgen/ToneSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kLoudness = 0.4;  // of full scale: clearly heard, never clipped
constexpr double kFadeIn = 0.005;
constexpr double kFadeOut = 0.03;

// Raised-cosine ramp from 0 at 0 to 1 at `length`.
double ramp(double t, double length) {
    if (t >= length) return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

}  // namespace

std::vector<int16_t> toneSamples(const Tone& tone) {
    const size_t count = static_cast<size_t>(std::llround(tone.seconds * kSampleRate));
    const double last = count > 1 ? double(count - 1) / kSampleRate : 0;
    // Short sounds fade over their halves instead.
    const double fadeIn = std::min(kFadeIn, last / 2);
    const double fadeOut = std::min(kFadeOut, last / 2);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        const double envelope = std::min(ramp(t, fadeIn), ramp(last - t, fadeOut));
        const double wave = std::sin(2 * std::numbers::pi * tone.hz * t);
        samples[i] = static_cast<int16_t>(std::lround(wave * envelope * kLoudness * 32767));
    }
    return samples;
}

}  // namespace assetgen
