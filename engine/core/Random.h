// The random seam: uniform unsigned 32-bit draws from one seedable generator,
// so a test or the balance simulator can replay a run exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // A uniformly distributed unsigned 32-bit number.
    static uint32_t next() { return generator()(); }
    // next() reduced modulo range (range > 0): the game's way of drawing
    // from 0 .. range - 1.
    static uint32_t below(uint32_t range) { return range == 0 ? 0 : next() % range; }
    // A float in [0, 1), for effects that need variance.
    static float unit() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }
    // Restarts the generator; the same seed gives the same draws.
    static void seed(uint32_t value);

private:
    // std::mt19937 on 32-bit words: the very same numbers from the same seed,
    // three times as fast as its 64-bit words (a blood spray draws thousands).
    using Generator =
        std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                     0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;
    // Inline, so a draw costs no call; the generator is made (from the
    // system's entropy) on first use.
    static Generator& generator() { return made_ ? *made_ : make(); }
    static Generator& make();
    inline static Generator* made_ = nullptr;
};

// A small generator of an effect's own (a particle spray): seeded once from
// the game's generator, its draws never move the game's, so how much of an
// effect is worked out (or drawn) cannot change the game a seed plays.
class EffectRandom {
public:
    explicit EffectRandom(uint32_t seed = 0) : state_(seed) {}
    // SplitMix-style: a step and a mix, good enough for how things look.
    uint32_t next() {
        uint32_t z = (state_ += 0x9e3779b9u);
        z = (z ^ (z >> 16)) * 0x85ebca6bu;
        z = (z ^ (z >> 13)) * 0xc2b2ae35u;
        return z ^ (z >> 16);
    }
    // A float in [-1, 1).
    float spread() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 23) - 1.0f; }

private:
    uint32_t state_;
};

}  // namespace engine
