// The automatic player's own random source. It is seeded from the script's
// seed and kept apart from the module's shared source, so that the player's
// choices never shift the battle's own random sequence and a run repeats
// exactly. Plain integer arithmetic (splitmix64), the same on every machine.
#pragma once

#include <cstdint>

namespace desktop {

class PlayerRandom {
public:
    explicit PlayerRandom(uint64_t seed);

    // Uniform over [0, 1).
    double unit();
    // Uniform over [low, high).
    double between(double low, double high);
    // True with probability `p`.
    bool chance(double p);
    // Bell-shaped around `mean` with standard deviation `spread`, never
    // further than 3.5 spreads away (a sum of uniforms, so no wild outliers).
    double bell(double mean, double spread);

private:
    uint64_t _state;
};

}  // namespace desktop
