// Elixir: ends the cooldown of every skill slot that is cooling, for one
// elixir (`cooler_num`). The spent elixir and the ended cooldowns reach the
// store in one flush, so a crash can neither take the elixir and keep the
// cooldowns nor the other way round. A slot still in its active phase is
// left alone; with nothing cooling no elixir is spent.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class KeyValueStore;
}

class Elixir {
public:
    // What a use did: whether an elixir went, the count left, the slots reset.
    struct Use {
        bool spent = false;
        int count = 0;
        int slotsReset = 0;
    };

    // Elixirs held.
    static int count(const engine::KeyValueStore& store);
    // now: the wall clock, read again for each slot as the slots are reset.
    static Use use(engine::KeyValueStore& store, const std::function<int64_t()>& now);
};
