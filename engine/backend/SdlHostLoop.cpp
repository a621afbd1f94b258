#include "engine/backend/SdlHostLoop.h"

#include <algorithm>

#include "engine/backend/FramePacer.h"

namespace engine {

void SdlHostLoop::run(double intervalSeconds, const Turn& turn) {
    FramePacer pacer(intervalSeconds, FramePacer::Clock::now());
    auto allowed = [&turn]() -> int64_t {
        return turn.stepsAllowed ? turn.stepsAllowed() : INT64_MAX;
    };
    while (allowed() > 0) {
        if (turn.beforeEvents) turn.beforeEvents();
        SDL_Event event;
        bool quit = false;
        // Every waiting event is taken, also after one that ends the loop,
        // so none is left for a later run.
        while (SDL_PollEvent(&event))
            if (!turn.event(event)) quit = true;
        if (quit) break;
        const int64_t due = std::min<int64_t>(pacer.stepsDue(FramePacer::Clock::now()), allowed());
        for (int64_t i = 0; i < due && !turn.ended(); ++i) turn.step();
        if (turn.ended()) break;
        turn.draw();
        pacer.waitForNextStep();
    }
}

}  // namespace engine
