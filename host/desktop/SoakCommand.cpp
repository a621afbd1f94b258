/*
 * Reads the soak options from the command line and starts one of the two roles of a soak run.
 * consume takes its own flags and their values out of the argument list and leaves the rest in
 * place for other readers. run then looks at childFolder: when it is set the process plays a
 * single life through SoakChild, otherwise it becomes the parent, whose lives are this same
 * program started with the child flags.
 */
#include "host/desktop/SoakCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "host/desktop/SoakParent.h"

namespace kk::desktop {

namespace {

// The whole text has to be the number: "8000ms" stops at the m and is refused, and so is an empty
// text. from_chars also takes no leading space or plus sign, and ignores the locale.
template <typename Number>
bool readNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    return problem == std::errc() && stop == end;
}

}  // namespace

// error is left untouched when no soak option is present, so the caller has to pass it in empty to
// tell that case from a bad value.
std::optional<SoakCommand> SoakCommand::consume(std::vector<std::string>& args,
                                                std::string& error) {
    SoakCommand command;
    bool any = false;
    for (size_t i = 0; i < args.size();) {
        // option and value refer into args, so they must not be used after the erase at the end of
        // the loop body.
        const std::string& option = args[i];
        if (option != "--soak" && option != "--soak-kill-ms" && option != "--soak-child" &&
            option != "--soak-frames") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        bool good = true;
        // from_chars accepts "inf", which is above zero, so the isfinite test is what keeps an
        // endless run out of the parent's frame arithmetic.
        if (option == "--soak")
            good = readNumber(value, command.hours) && std::isfinite(command.hours) &&
                   command.hours > 0;
        else if (option == "--soak-kill-ms")
            good = readNumber(value, command.killWithinMs) && command.killWithinMs > 0;
        else if (option == "--soak-frames")
            good = readNumber(value, command.childFrames) && command.childFrames > 0;
        else
            command.childFolder = value;
        if (!good || value.empty()) {
            error = option + " takes a positive number, not \"" + value + "\"";
            return std::nullopt;
        }
        any = true;
        // i stays where it is, because the next argument slides into its place: --soak 2 --seed 7
        // becomes --seed 7 with i still 0.
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
    }
    if (!any) return std::nullopt;
    // A given --soak is above zero, so 0 means it was absent; --soak-kill-ms alone ends up here.
    if (command.hours == 0 && command.childFolder.empty()) {
        error = "--soak HOURS says how long to play";
        return std::nullopt;
    }
    return command;
}

const char* SoakCommand::helpText() {
    return "  --soak HOURS       play HOURS of game time with random input, killing and\n"
           "                     restarting the game at random moments and checking the\n"
           "                     saved game throughout (--seed N repeats a run, --data-dir\n"
           "                     DIR keeps it there)\n"
           "  --soak-kill-ms N   a life of the game may be killed up to N ms after its start\n";
}

int SoakCommand::run(const DesktopOptions& options, const SoakGame& game,
                     const std::vector<std::string>& freshStartArgs) const {
    if (!childFolder.empty()) {
        SoakChild::Config child;
        child.folder.root = childFolder;
        child.seed = options.seed.value_or(1);
        child.frames = childFrames;
        return SoakChild::run(child, game);
    }
    SoakParent::Config config;
    config.hours = hours;
    // A seed drawn here is printed below and names the default folder, so an unseeded run can be
    // repeated too.
    config.seed = options.seed ? *options.seed : std::random_device()();
    config.killWithinMs = killWithinMs;
    config.freshStartArgs = freshStartArgs;
    config.folder.root =
        !options.dataDir.empty()
            ? options.dataDir
            : (std::filesystem::temp_directory_path() / ("kk-soak-" + std::to_string(config.seed)))
                  .string();
    std::fprintf(stderr, "soak: %.2f hours of play, seed %u, in %s\n", hours, config.seed,
                 config.folder.root.c_str());
    return SoakParent::run(config).failed ? 1 : 0;
}

}  // namespace kk::desktop
