// SoakCommand: the soak run from the command line.
//   --soak HOURS        play HOURS of simulated game time with random input,
//                       the game killed and restarted at random moments,
//                       checking the saved game after every move; --seed N
//                       repeats a run, --data-dir DIR is its folder
//   --soak-kill-ms N    a life may be killed up to N ms after it starts
// The parent starts the same program with --soak-child FOLDER --soak-frames N
// for each life of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/SoakChild.h"

namespace kk::desktop {

class SoakCommand {
public:
    // Takes the soak's options out of args; nullopt when there are none, or
    // with the reason in error for a bad value.
    static std::optional<SoakCommand> consume(std::vector<std::string>& args, std::string& error);
    static const char* helpText();

    // The exit status: 0 nothing found, 1 a failure (said on stderr).
    int run(const DesktopOptions& options, const SoakGame& game,
            const std::vector<std::string>& freshStartArgs) const;

    double hours = 0;
    int killWithinMs = 8000;
    std::string childFolder;  // set: this process is one life of a soak run
    int64_t childFrames = 0;
};

}  // namespace kk::desktop
