// The whole game as a simulated run plays it (--simulate): the real scenes,
// rules and frame loop at 1/60 s steps, the headless device loaded but
// nothing drawn by the host, from a saved game prepared for one field:
//   quiet: stage 1 past the tutorial, its few soldiers walking in, no taps;
//   busy: stage 9 with a field limit of 100, all three fighters and both
//         shadows on, a tap every frame; fighters at level 1 only wound
//         stage-9 soldiers (a full field), at 99 every tap kills a row.
// Every run starts from fresh singletons and a fresh data folder, as a new
// process would.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "host/desktop/GameSession.h"

namespace kk::bench {

struct Field {
    int stage = 1;
    int fighterLevel = 0;  // 0: the samurai alone, at the store's level
    bool busy = false;
};

class SimulatedGame {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr engine::Vec2 kTapPoint{400, 600};

    explicit SimulatedGame(Field field) : field_(field) {}
    // Launches the game on the field, hands over to the field (the logo
    // first, the shadows on a busy one) and runs script; false when the
    // game did not run.
    bool run(const std::function<void(desktop::GameSession&)>& script);
    // One frame of play: on a busy field with a tap.
    void frame(desktop::GameSession& session) const;
    void second(desktop::GameSession& session) const;

private:
    Field field_;
};

}  // namespace kk::bench
