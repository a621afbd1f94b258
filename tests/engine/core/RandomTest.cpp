// The random seam: a seed means the same draws it always meant, those of the
// standard Mersenne Twister, so kept seeds and replays stay valid.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(RandomTest, DrawsTheStandardMersenneTwistersNumbers) {
    for (uint32_t seed : {0u, 1u, 5489u, 12345u, 4294967295u}) {
        Random::seed(seed);
        std::mt19937 standard(seed);
        // Past several refills of the generator's state.
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(Random::next(), uint32_t(standard())) << seed;
        EXPECT_EQ(Random::unit(), float(uint32_t(standard()) >> 8) / float(1u << 24));
        EXPECT_EQ(Random::below(7), uint32_t(standard()) % 7);
        EXPECT_EQ(Random::below(0), 0u);
    }
}

}  // namespace
}  // namespace engine
