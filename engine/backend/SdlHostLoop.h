// SdlHostLoop: the frame loop of a host with a window, the phone's and the
// desktop's alike. Each turn it takes SDL's waiting events, then as many
// fixed steps of the game as the wall clock asks for (FramePacer: a slow
// device draws fewer frames, never a slower game), draws once and waits for
// the next step. The host says what an event, a step and a frame are.
#pragma once

#include <SDL.h>

#include <functional>

namespace engine {

class SdlHostLoop {
public:
    struct Turn {
        // Before the turn's events (a live session reads the clock here).
        std::function<void()> beforeEvents;
        // One event; false ends the loop.
        std::function<bool(const SDL_Event&)> event;
        // The steps the host still allows (a run of N frames); none: no limit.
        std::function<int64_t()> stepsAllowed;
        // One fixed step of the game.
        std::function<void()> step;
        // True once the game asked to end (the back key's quit).
        std::function<bool()> ended;
        std::function<void()> draw;
    };

    // Runs until an event ends it, the game ends, or no step is allowed any more.
    static void run(double intervalSeconds, const Turn& turn);
};

}  // namespace engine
