// SoakChild: one life of the game process in a soak run. It checks that the
// saved game it finds loads and is whole, plays on from it with a
// SoakPlayer for its budget of frames (or until the parent kills it, or the
// game quits), and checks the store and the engine's counts after every
// move. What it finds is saved as the replay of its session, ready for
// `kubikatana --replay`; a replay of the session so far is also kept as a
// checkpoint, for a life that the parent kills or a sanitizer ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace kk::desktop {

// What the game program gives a soak run: its app, and the hooks its own
// runs have.
struct SoakGame {
    std::function<std::unique_ptr<engine::Application>()> makeApp;
    std::function<void(float)> frameHook;
    std::function<void()> beforeLaunch;
};

// The files of a soak run's folder.
struct SoakFolder {
    std::string root;
    std::string data() const { return root + "/data"; }
    std::string home() const { return root + "/home"; }
    std::string progress() const { return root + "/progress"; }
    std::string checkpoint() const { return root + "/checkpoint.replay"; }
    std::string failures() const { return root + "/failures"; }
    std::string childLog() const { return root + "/child.log"; }
};

class SoakChild {
public:
    static constexpr int kFound = 3;  // exit status: a check failed, its replay saved

    struct Config {
        SoakFolder folder;
        uint32_t seed = 0;
        int64_t frames = 0;
    };

    // The process's exit status: 0 played its budget (or the game quit),
    // kFound a check failed, 1 the game could not run.
    static int run(const Config& config, const SoakGame& game);
    // The command that plays a failure's replay again.
    static std::string replayCommand(const std::string& replay);
};

}  // namespace kk::desktop
