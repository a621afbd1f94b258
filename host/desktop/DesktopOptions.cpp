#include "host/desktop/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>

namespace kk::desktop {

namespace {
constexpr long kHeadlessDefaultFrames = 60;
constexpr long kMaxFrames = 1L << 40;
}  // namespace

std::optional<DesktopOptions> DesktopOptions::parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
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
        } else if (arg == "--frames") {
            std::string text;
            if (!value(text)) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            long frames = std::strtol(text.c_str(), &end, 10);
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
    return options;
}

std::string DesktopOptions::usage() {
    return "Usage: kubikatana [options]\n"
           "  --data-dir DIR     folder of the saved game (default: " +
           defaultDataDir() +
           ")\n"
           "  --resources DIR    folder that holds res/ (default: the source tree)\n"
           "  --headless         run with no window (software rendering into memory)\n"
           "  --frames N         stop after N game frames of 1/60 s (headless default: 60)\n"
           "  --screenshot FILE  save the last frame as a PNG picture\n"
           "  --layout NAME      show one layout file (e.g. GameScene.csb) instead of the game\n"
           "  --demo             show the engine's demonstration scene instead of the game\n"
           "  --help             show this text\n";
}

std::string DesktopOptions::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/kubikatana";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kubikatana";
}

std::optional<long> DesktopOptions::frameLimit() const {
    if (frames) return frames;
    if (headless) return kHeadlessDefaultFrames;
    return std::nullopt;
}

}  // namespace kk::desktop
