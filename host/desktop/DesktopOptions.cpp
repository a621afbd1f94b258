/*
 * Turns the command line into one checked set of run settings, and answers what follows from them:
 * how many frames to run and which folder holds the saved game. Parsing walks the arguments once,
 * stops at the first bad one with a message in error, and tests combinations after the walk, so
 * the order of the options does not matter there. The frame limit and the data folder are worked
 * out on request from the stored fields, with an explicit choice coming before a default.
 * DesktopHost then caps the limit at a replay's own length.
 */
#include "host/desktop/DesktopOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kk::desktop {

namespace {
constexpr long kHeadlessDefaultFrames = 60;
// The ceiling for --frames, --simulate and --bot, about 1.1 million million frames; it keeps the
// rounding to long in frameLimit within range.
constexpr long kMaxFrames = 1L << 40;
constexpr double kFramesPerSecond = 60;
constexpr double kSimulateDefaultSeconds = 60;
constexpr const char* kReplayFolder = "/replay";

// A lone "-" does not count as an option. "-5" does, so "--simulate -5" leaves it to the main
// loop, which refuses it as unknown.
bool looksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// Checks the options that only make sense together (or apart).
bool checkCombination(const DesktopOptions& options, std::string& error) {
    // Recording while replaying passes, given two different names. The first rule that matches
    // sets the message, and error stays untouched when none does.
    const bool records = !options.record.empty(), replays = !options.replay.empty();
    if ((records || replays) && (!options.layout.empty() || options.demo)) {
        error = "--record and --replay are for the game itself, not --layout or --demo";
    } else if (options.simulateSeconds && options.frames) {
        error = "--simulate SECONDS and --frames both say how long to run: give one of them";
    } else if (replays && options.seed) {
        // DesktopHost takes the seed from the replay, so one given here would have no effect.
        error = "--seed has no place beside --replay: a replay plays with its recorded seed";
    } else if (options.botHours && (records || replays || !options.layout.empty() || options.demo ||
                                    options.frames || options.simulateSeconds)) {
        // A plain --simulate beside --bot passes, since --bot turns it on anyway; --seed passes
        // too.
        error =
            "--bot plays a fresh game of its own length: it takes none of --record, "
            "--replay, --layout, --demo, --frames or --simulate SECONDS";
    } else if (records && replays && options.record == options.replay) {
        error = "--record would write over the replay being played";
    } else {
        return true;
    }
    return false;
}
}  // namespace

std::optional<DesktopOptions> DesktopOptions::parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--seed -1" reaches the seed's own
        // check. It moves the loop's i past the value, while arg still refers to the option's name
        // for the message. An empty value is refused, so the number checks below need no test for
        // one.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument beside --help still fails.
            options.help = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--resources") {
            if (!value(options.resourceRoot)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return std::nullopt;
        } else if (arg == "--layout") {
            if (!value(options.layout)) return std::nullopt;
        } else if (arg == "--simulate") {
            options.simulate = true;
            // The seconds are optional: "--simulate --headless" leaves the next option for the
            // loop.
            if (i + 1 < args.size() && !looksLikeOption(args[i + 1])) {
                const std::string& text = args[++i];
                // strtod sets errno on a range error but does not clear it on success, so an old
                // value would make a good number fail.
                errno = 0;
                char* end = nullptr;
                const double seconds = std::strtod(text.c_str(), &end);
                // An empty text needs its own test here, because this branch does not go through
                // value() and strtod would stop at its end as if it had read a number. Written as
                // !(seconds > 0), the check refuses "nan" too, and "inf" fails the ceiling.
                if (errno != 0 || text.empty() || *end != '\0' || !(seconds > 0) ||
                    seconds * kFramesPerSecond > double(kMaxFrames)) {
                    error = "--simulate needs a number of seconds above 0 (got \"" + text + "\")";
                    return std::nullopt;
                }
                options.simulateSeconds = seconds;
            }
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps: "-18446744073709551615" would come out as
            // 1, inside the range, so the sign itself is refused.
            if (errno != 0 || *end != '\0' || text[0] == '-' || seed > UINT32_MAX) {
                error = "--seed needs a whole number from 0 to 4294967295 (got \"" + text + "\")";
                return std::nullopt;
            }
            options.seed = uint32_t(seed);
        } else if (arg == "--bot") {
            std::string text;
            if (!value(text)) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            const double hours = std::strtod(text.c_str(), &end);
            // One hour is 3600 * 60 = 216000 frames against the ceiling.
            if (errno != 0 || *end != '\0' || !(hours > 0) ||
                hours * 3600 * kFramesPerSecond > double(kMaxFrames)) {
                error = "--bot needs a number of hours above 0 (got \"" + text + "\")";
                return std::nullopt;
            }
            options.botHours = hours;
            options.simulate = true;
        } else if (arg == "--record") {
            if (!value(options.record)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(options.replay)) return std::nullopt;
        } else if (arg == "--frames") {
            std::string text;
            if (!value(text)) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            long frames = std::strtol(text.c_str(), &end, 10);
            // Letters after the number leave end before the terminator, so "10x" is refused rather
            // than read as 10.
            if (errno != 0 || *end != '\0' || frames < 1 || frames > kMaxFrames) {
                error =
                    "--frames needs a whole number of frames, at least 1 (got \"" + text + "\")";
                return std::nullopt;
            }
            options.frames = frames;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (!checkCombination(options, error)) return std::nullopt;
    return options;
}

std::string DesktopOptions::usage() {
    // The folders shown are worked out from the current environment. The default numbers are typed
    // into the text, so a change to the constants above must be made here as well.
    return "Usage: kubikatana [options]\n"
           "  --data-dir DIR     folder of the saved game (default: " +
           defaultDataDir() +
           ")\n"
           "  --resources DIR    folder that holds res/ (default: the source tree)\n"
           "  --headless         run with no window (software rendering into memory)\n"
           "  --frames N         stop after N game frames of 1/60 s (headless default: 60)\n"
           "  --screenshot FILE  save the last frame as a PNG picture\n"
           "  --simulate [SECONDS]\n"
           "                     run with no window and no drawing, as fast as the machine\n"
           "                     allows, for SECONDS of game time (default 60; with --replay\n"
           "                     the whole replay); the clock moves one second per 60 frames\n"
           "  --seed N           seed of the game's random numbers (default: a new one)\n"
           "  --bot HOURS        let the reference player play a fresh game for HOURS of its\n"
           "                     clock in the fast simulation, taps and buttons only, and\n"
           "                     print its progress beside the balance model's\n"
           "  --record FILE      keep the session's inputs in FILE, to play it again\n"
           "  --replay FILE      play a recorded session again: in the window (its inputs\n"
           "                     from the file, not the mouse), or with --headless or\n"
           "                     --simulate; in the folder " +
           defaultDataDir() + kReplayFolder +
           "\n"
           "                     unless --data-dir names one, whose saved game it replaces\n"
           "  --layout NAME      show one layout file (e.g. GameScene.csb) instead of the game\n"
           "  --demo             show the engine's demonstration scene instead of the game\n"
           "  --help             show this text\n";
}

std::string DesktopOptions::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. Without a usable
    // HOME either, the path starts at the working directory.
    if (xdg && *xdg == '/') return std::string(xdg) + "/kubikatana";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kubikatana";
}

std::optional<long> DesktopOptions::frameLimit() const {
    if (frames) return frames;
    // 2.5 seconds give 150 frames; 0.005 seconds give 0.3, which rounds to 0 and is raised to 1 so
    // that the run takes a step.
    if (simulateSeconds) return std::max(1L, std::lround(*simulateSeconds * kFramesPerSecond));
    // This must come before the simulate and headless defaults, or a replay run with --simulate
    // would stop after 3600 frames. With no limit from here, DesktopHost uses the replay's length.
    if (!replay.empty()) return std::nullopt;
    if (simulate) return std::lround(kSimulateDefaultSeconds * kFramesPerSecond);
    if (headless) return kHeadlessDefaultFrames;
    // A plain window run has no limit and goes on until it is closed or the game ends.
    return std::nullopt;
}

std::string DesktopOptions::dataFolder() const {
    if (!dataDir.empty()) return dataDir;
    // A replay puts its own saved game in place of the one in its folder, so by default it gets a
    // subfolder and the player's own save stays as it was. A folder named with --data-dir is used
    // as given, even for a replay.
    return replay.empty() ? defaultDataDir() : defaultDataDir() + kReplayFolder;
}

}  // namespace kk::desktop
