// SoakParent: the long run. It starts the game program again and again as a
// child on one data folder (SoakChild), each life with its own seed and
// budget of play, kills some of them with SIGKILL at a random moment, and
// after every life checks that the saved game still loads whole. It stops at
// the first failure, with the failing life's replay, log and data folder
// kept in the run's failures folder and the commands to repeat it printed,
// or once the hours of play asked for have been played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/SoakChild.h"

namespace kk::desktop {

class SoakParent {
public:
    struct Config {
        SoakFolder folder;
        double hours = 1;
        uint32_t seed = 1;
        // The longest a life runs before the parent may kill it.
        int killWithinMs = 8000;
        // For the first life on a folder with no saved game (--past-tutorial ...).
        std::vector<std::string> freshStartArgs;
        std::string program;  // the game program; empty: this one
    };

    struct Outcome {
        int lives = 0;
        int kills = 0;
        int64_t framesPlayed = 0;
        bool failed = false;
        std::string failure;
    };

    static Outcome run(const Config& config);
};

}  // namespace kk::desktop
