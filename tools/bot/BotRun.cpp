#include "tools/bot/BotRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "host/desktop/services/DesktopServices.h"
#include "host/desktop/DesktopHost.h"
#include "tools/bot/BotReport.h"

namespace kk::bot {

namespace {

// A fresh folder of its own, so a bot never plays on a player's saved game.
std::string makeFreshFolder(std::string& error) {
    std::error_code code;
    const std::filesystem::path base = std::filesystem::temp_directory_path(code);
    std::string pattern = (code ? std::string("/tmp") : base.string()) + "/kubikatana-bot-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a data folder for the bot in " + pattern;
        return {};
    }
    return pattern;
}

bool holdsSavedGame(const std::string& folder) {
    const std::string path = engine::KeyValueStore(folder).filePath();
    std::error_code ignored;
    for (const char* suffix : {"", ".bak", ".tmp"})
        if (std::filesystem::exists(path + suffix, ignored)) return true;
    return false;
}

}  // namespace

void BotRun::prepareResources(const desktop::DesktopOptions& options) {
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(options.resourceRoot.empty() ? std::string(KK_RESOURCE_ROOT)
                                                       : options.resourceRoot);
    files.setSearchPaths(
        {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
}

bool BotRun::playGame(const desktop::DesktopOptions& options, const BotSettings& settings,
                      ReferencePlayer& chooser, BotResult& result, std::string& error) {
    desktop::DesktopOptions game = options;
    game.simulate = true;
    game.simulateSeconds.reset();
    game.frames.reset();
    std::string folder = game.dataDir;
    const bool temporary = folder.empty();
    if (temporary) {
        folder = makeFreshFolder(error);
        if (folder.empty()) return false;
        game.dataDir = folder;
    } else if (holdsSavedGame(folder)) {
        error = "the bot plays a fresh game, and \"" + folder + "\" holds a saved game";
        return false;
    }

    desktop::DesktopHost host(game);
    AppDelegate app;
    host.setProblemCheck([&app] { return app.startProblem(); });
    host.setFrameHook([](float seconds) { DesktopServices::advance(seconds); });
    host.setScript([&](desktop::GameSession& session) {
        BotPlayer bot(session, chooser, settings);
        bot.play();
        result = bot.result();
    });
    const int code = host.run(app);
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    if (code != 0) {
        error = "the game ended with an error";
        return false;
    }
    return true;
}

int BotRun::run(const desktop::DesktopOptions& options) {
    prepareResources(options);
    BalanceCheck model;
    model.run();

    BotSettings settings;
    settings.hours = options.botHours.value_or(settings.hours);
    const char* trace = std::getenv("KK_BOT_TRACE");
    settings.trace = trace && *trace && *trace != '0';
    // The chooser judges the game's state with the model's own formulas.
    PlayerSettings chooserSettings;
    chooserSettings.tapsPerSecond = settings.tapsPerSecond;
    ReferencePlayer chooser(chooserSettings);

    BotResult result;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    if (!playGame(options, settings, chooser, result, error)) {
        std::fprintf(stderr, "kubikatana: %s\n", error.c_str());
        return 2;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const BotReport report(model, result, settings);
    report.print(stdout, wall);
    return report.passed() ? 0 : 1;
}

}  // namespace kk::bot
