// DesktopOptions: the desktop game's command line.
//   --data-dir DIR     where the saved state lives
//   --resources DIR    the folder that holds res/
//   --headless         no window: software rendering into memory
//   --frames N         stop after N game frames (steps of 1/60 s)
//   --screenshot FILE  save the last frame as a PNG
//   --simulate [SECONDS]  no window and no drawing, as fast as the machine
//                      allows, for SECONDS of game time (default 60; a
//                      replay's whole length); the clock moves with the frames
//   --seed N           the random generator's seed (default: a new one)
//   --bot HOURS        the reference player plays a fresh game simulated
//                      for HOURS of its clock (tools/bot)
//   --record FILE      keep the session's inputs in FILE as a replay
//   --replay FILE      play a replay again (window, --headless or --simulate)
//   --layout NAME      show one layout file instead of the game (with
//                      --headless --screenshot: render it to a PNG)
//   --demo             show the engine's demonstration scene instead of the game
//   --help
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kk::desktop {

struct DesktopOptions {
    std::string dataDir;
    std::string resourceRoot;
    bool headless = false;
    std::optional<long> frames;
    std::string screenshot;
    std::string layout;
    bool demo = false;
    bool help = false;
    bool simulate = false;
    std::optional<double> simulateSeconds;
    std::optional<uint32_t> seed;
    std::optional<double> botHours;
    std::string record;
    std::string replay;

    // Parses the arguments (without the program name); nullopt with the
    // reason in error on an unknown option or a missing or bad value.
    static std::optional<DesktopOptions> parse(const std::vector<std::string>& args,
                                               std::string& error);
    static std::string usage();
    // $XDG_DATA_HOME/kubikatana, else ~/.local/share/kubikatana.
    static std::string defaultDataDir();
    // The frames to run: --frames, else --simulate's seconds (60 when it has
    // none), else one second's worth headless, else no limit. A replay ends
    // at its own end even sooner.
    std::optional<long> frameLimit() const;
    // Neither a window nor a headless frame is drawn.
    bool drawsNothing() const { return simulate; }
    // Where a run keeps its saved game: --data-dir, else the default folder
    // (a replay's own folder inside it, so a replay never overwrites the
    // player's saved game unless told to).
    std::string dataFolder() const;
};

}  // namespace kk::desktop
