/*
 * Generates a repeatable sequence from 128 bits of state, which seed fills by stretching one
 * 64-bit value.
 */
#include "engine/base/Random.h"

namespace engine {

namespace {
uint64_t splitMix(uint64_t& x) {
    // Advances the caller's value too, so the second call in seed yields a different word.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Random& Random::shared() {
    static Random random;
    return random;
}

void Random::seed(uint64_t value) {
    _state[0] = splitMix(value);
    _state[1] = splitMix(value);
}

// xorshift128+: small, fast and the same on every platform.
uint32_t Random::next() {
    uint64_t s1 = _state[0];
    const uint64_t s0 = _state[1];
    _state[0] = s0;
    s1 ^= s1 << 23;
    _state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((_state[1] + s0) >> 32);
}

// Keeps 24 bits, which a float holds exactly; the largest result is 16777215/16777216, still below
// 1.
float Random::nextFloat() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float Random::nextMinus1To1() { return nextFloat() * 2.0f - 1.0f; }

}  // namespace engine
