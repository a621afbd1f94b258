// SessionRecorder: keeps a session's inputs as a replay while it runs. It
// watches the engine's input feed, so whatever enters the game there (the
// window's mouse and keys through DesktopInput, or code) is kept with the
// frame it came in before; the session adds what does not pass through the
// feed (going to the background and back, the wall clock's moves).
#pragma once

#include "host/desktop/ReplayFile.h"

namespace kk::desktop {

class SessionRecorder {
public:
    // Starts a replay of that build, seed and clock from the store at launch
    // (its encoded file; empty when there is no saved game).
    SessionRecorder(std::string build, uint32_t seed, int64_t clockStart, int clockFramesPerSecond,
                    std::string store);
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Watches the Director's input feed until stopWatching (which must come
    // while that Director still runs).
    void watchInputFeed();
    void stopWatching();
    // The frame that the inputs from now on come in before.
    void setFrame(int64_t frame) { frame_ = frame; }
    void add(ReplayInput input);
    // The replay so far, ended at the current frame.
    Replay replay() const;

private:
    Replay replay_;
    int64_t frame_ = 0;
    bool watching_ = false;
};

}  // namespace kk::desktop
