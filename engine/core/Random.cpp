/*
 * Creates the one shared generator on first use; seeding then restarts it.
 */
#include "engine/core/Random.h"

namespace engine {

Random::Generator& Random::make() {
    static Generator engine{std::random_device{}()};
    made_ = &engine;
    return engine;
}

void Random::seed(uint32_t value) { generator().seed(value); }

}  // namespace engine
