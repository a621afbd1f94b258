// SessionReplay: plays a recorded session's inputs into a running one, each
// before the step of the frame it was recorded at, through the same doors the
// live inputs came in by (the engine's input feed, the app's background and
// foreground, the session's clock), so a replay is the game as played.
#pragma once

#include <cstddef>

#include "host/desktop/ReplayFile.h"

namespace kk::desktop {

class GameSession;

class SessionReplay {
public:
    explicit SessionReplay(Replay replay) : replay_(std::move(replay)) {}

    const Replay& replay() const { return replay_; }
    // Feeds every input not yet fed whose frame is at or before `frame`.
    void feedDue(int64_t frame, GameSession& session);
    // Every input fed and the recorded frame count reached.
    bool finished(int64_t frame) const {
        return next_ == replay_.inputs.size() && frame >= replay_.frames;
    }

private:
    Replay replay_;
    size_t next_ = 0;
};

}  // namespace kk::desktop
