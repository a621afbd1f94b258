#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

uint32_t Random::next() { return static_cast<uint32_t>(generator()()); }

uint32_t Random::below(uint32_t range) { return range == 0 ? 0 : next() % range; }

float Random::unit() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }

void Random::seed(uint32_t value) { generator().seed(value); }

}  // namespace engine
