// DesktopOptions: the desktop game's command line.
//   --data-dir DIR     where the saved state lives
//   --resources DIR    the folder that holds res/
//   --headless         no window: software rendering into memory
//   --frames N         stop after N game frames (steps of 1/60 s)
//   --screenshot FILE  save the last frame as a PNG
//   --layout NAME      show one layout file instead of the game (with
//                      --headless --screenshot: render it to a PNG)
//   --demo             show the engine's demonstration scene instead of the game
//   --help
#pragma once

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

    // Parses the arguments (without the program name); nullopt with the
    // reason in error on an unknown option or a missing or bad value.
    static std::optional<DesktopOptions> parse(const std::vector<std::string>& args,
                                               std::string& error);
    static std::string usage();
    // $XDG_DATA_HOME/kubikatana, else ~/.local/share/kubikatana.
    static std::string defaultDataDir();
    // The frames to run: --frames, else one second's worth headless, else no limit.
    std::optional<long> frameLimit() const;
};

}  // namespace kk::desktop
