// The desktop game: parses the command line and runs the game in a window,
// headless or simulated, recording or replaying a session (or one layout
// file, or the engine's demonstration scene).
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/app/AppDelegate.h"
#include "host/desktop/services/DeveloperStart.h"
#include "host/desktop/services/DesktopServices.h"
#include "host/desktop/DemoApplication.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/KeyboardPlay.h"
#include "host/desktop/LayoutPreviewApplication.h"
#include "host/desktop/SaveCodeCommand.h"
#include "host/desktop/SoakCommand.h"
#include "tools/bot/BotRun.h"

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) would otherwise kill the game at its first
    // save; ignored, the write fails with EFBIG and is told like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    DeveloperOptions developer;
    if (!DeveloperStart::consume(args, developer, error)) {
        std::fprintf(stderr, "kubikatana: %s\n", error.c_str());
        return 2;
    }
    auto saveCommand = kk::desktop::SaveCodeCommand::consume(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "kubikatana: %s\n", error.c_str());
        return 2;
    }
    auto soak = kk::desktop::SoakCommand::consume(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "kubikatana: %s\n", error.c_str());
        return 2;
    }
    auto options = kk::desktop::DesktopOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "kubikatana: %s\n%s%s", error.c_str(),
                     kk::desktop::DesktopOptions::usage().c_str(), DeveloperStart::helpText());
        std::fprintf(stderr, "%s%s", kk::desktop::SaveCodeCommand::helpText(),
                     kk::desktop::SoakCommand::helpText());
        return 2;
    }
    if (options->help) {
        std::printf("%s%s%s%s%s", kk::desktop::DesktopOptions::usage().c_str(),
                    DeveloperStart::helpText(), kk::desktop::SaveCodeCommand::helpText(),
                    kk::desktop::SoakCommand::helpText(), kk::desktop::KeyboardPlay::helpText());
        return 0;
    }
    if (!options->replay.empty() && developer.any()) {
        std::fprintf(stderr,
                     "kubikatana: --replay starts from the saved game it recorded: "
                     "--past-tutorial and --stage do not go with it\n");
        return 2;
    }
    if (options->botHours) {
        if (developer.any() || saveCommand) {
            std::fprintf(stderr, "kubikatana: --bot plays a fresh game on its own\n");
            return 2;
        }
        return kk::bot::BotRun::run(*options);
    }
    if (soak) {
        kk::desktop::SoakGame game;
        game.makeApp = [] { return std::make_unique<AppDelegate>(); };
        game.frameHook = [](float realSeconds) { DesktopServices::advance(realSeconds); };
        game.beforeLaunch = [&developer] {
            if (developer.any()) DeveloperStart::apply(developer);
        };
        // The first life of a new soak starts where these options say.
        std::vector<std::string> freshStart;
        if (developer.pastTutorial) freshStart.push_back("--past-tutorial");
        if (developer.stage != 0) {
            freshStart.push_back("--stage");
            freshStart.push_back(std::to_string(developer.stage));
        }
        return soak->run(*options, game, freshStart);
    }
    if (saveCommand)
        return saveCommand->run(options->dataDir.empty()
                                    ? kk::desktop::DesktopOptions::defaultDataDir()
                                    : options->dataDir);

    kk::desktop::DesktopHost host(*options);
    std::unique_ptr<engine::Application> app;
    if (!options->layout.empty()) {
        app = std::make_unique<kk::desktop::LayoutPreviewApplication>(options->layout);
    } else if (options->demo) {
        app = std::make_unique<kk::desktop::DemoApplication>();
    } else {
        auto game = std::make_unique<AppDelegate>();
        host.setProblemCheck([&game = *game] { return game.startProblem(); });
        app = std::move(game);
    }
    host.setBeforeLaunch([&developer] {
        if (developer.any()) DeveloperStart::apply(developer);
    });
    host.setFrameHook([](float realSeconds) { DesktopServices::advance(realSeconds); });
    return host.run(*app);
}
