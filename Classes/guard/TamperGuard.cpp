#include "guard/TamperGuard.h"

namespace guard {

namespace {

constexpr uint64_t kFnvOffset = 0xCBF29CE484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001B3ull;
constexpr uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;
// Any non-zero pattern; stands in for a key that hashed to 0.
constexpr uint64_t kNonZeroKey = 0xA5A5A5A55A5A5A5Aull;

// The splitmix64 finaliser: every input bit moves about half the output bits.
uint64_t mix(uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

uint64_t textHash(std::string_view text) {
    uint64_t hash = kFnvOffset;
    for (char byte : text) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    return hash;
}

}  // namespace

TamperGuard& TamperGuard::shared() {
    static TamperGuard guard;
    return guard;
}

void TamperGuard::beginBattle(std::string_view battleText) {
    ++_battlesBegun;
    _streamBase = mix(textHash(battleText) ^ mix(_battlesBegun * kGoldenGamma));
    _drawn = 0;
    _altered = false;
}

uint64_t TamperGuard::nextKey() {
    ++_drawn;
    uint64_t key = mix(_streamBase + _drawn * kGoldenGamma);
    return key != 0 ? key : kNonZeroKey;
}

}  // namespace guard
