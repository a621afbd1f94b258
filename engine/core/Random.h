// The random seam: uniform unsigned 32-bit draws from one seedable generator,
// so a test or the balance simulator can replay a run exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // A uniformly distributed unsigned 32-bit number.
    static uint32_t next();
    // next() reduced modulo range (range > 0): the game's way of drawing
    // from 0 .. range - 1.
    static uint32_t below(uint32_t range);
    // A float in [0, 1), for effects that need variance.
    static float unit();
    // Restarts the generator; the same seed gives the same draws.
    static void seed(uint32_t value);

private:
    static std::mt19937& generator();
};

}  // namespace engine
