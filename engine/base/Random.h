// The module's one seedable source of uniform 32-bit random numbers.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static Random& shared();
    void seed(uint64_t value);
    // Uniform over [0, 2^32).
    uint32_t next();
    // Uniform over [0, 1).
    float nextFloat();
    // Uniform over [-1, 1), for particle variances.
    float nextMinus1To1();

private:
    uint64_t _state[2] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull};
};

}  // namespace engine
