#include "desktop/PlayerRandom.h"

#include <cmath>

namespace desktop {

namespace {

// Keeps the player's sequence apart from any other use of the same seed.
constexpr uint64_t kStreamKey = 0x6175746F706C6179ull;

}  // namespace

PlayerRandom::PlayerRandom(uint64_t seed) : _state(seed ^ kStreamKey) {}

double PlayerRandom::unit() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * 0x1.0p-53;
}

double PlayerRandom::between(double low, double high) { return low + (high - low) * unit(); }

bool PlayerRandom::chance(double p) { return unit() < p; }

double PlayerRandom::bell(double mean, double spread) {
    // The sum of four uniforms has mean 2 and variance 1/3.
    double sum = unit() + unit() + unit() + unit();
    return mean + (sum - 2) * std::sqrt(3.0) * spread;
}

}  // namespace desktop
