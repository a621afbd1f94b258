#include "bench/support/SimulatedGame.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "host/desktop/services/DeveloperStart.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/battle/Player.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "host/desktop/DesktopHost.h"

namespace kk::bench {
namespace {

namespace fs = std::filesystem;

void resetGame() {
    engine::Director::destroyInstance();
    TopBarLayer::destroyInstance();
    NavBarLayer::destroyInstance();
    OssanController::destroyInstance();
    engine::AudioEngine::resetInstance();
    DesktopServices::install();
    GameSceneRoutes::setEyeCatchScene(nullptr);
    GameSceneRoutes::setQuit(nullptr);
}

// A data folder with a player past the tutorial on that field.
fs::path prepareData(const Field& field) {
    const fs::path data =
        fs::temp_directory_path() / ("kk_bench_game_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>(data.string()));
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.load();
    DeveloperStart::apply({true, field.stage});
    if (field.busy) {
        for (int fighter = 1; fighter <= 3; ++fighter)
            store.setInt(KeyPattern::format(keys::player_level, fighter), field.fighterLevel);
        store.setBool(keys::stage_title, false);
        store.setInt(keys::enemy_balance_cnt, 100);
    }
    store.flush();
    engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
    return data;
}

}  // namespace

bool SimulatedGame::run(const std::function<void(desktop::GameSession&)>& script) {
    resetGame();
    const fs::path data = prepareData(field_);
    desktop::DesktopOptions options;
    options.simulate = true;
    options.seed = 1;
    options.dataDir = data.string();
    options.resourceRoot = KK_RESOURCE_ROOT;
    desktop::DesktopHost host(options);
    host.setFrameHook([](float seconds) { DesktopServices::advance(seconds); });
    host.setScript(
        [&](desktop::GameSession& session) {
            session.step(2 * kFramesPerSecond);  // the logo hands over to the field
            if (GameScene* scene = GameScene::running(); scene && field_.busy) {
                scene->shadow1->setVisible(true);
                scene->shadow2->setVisible(true);
            }
            script(session);
        },
        false);
    AppDelegate app;
    const bool ran = host.run(app) == 0;
    resetGame();
    fs::remove_all(data);
    return ran;
}

void SimulatedGame::frame(desktop::GameSession& session) const {
    if (field_.busy) session.touchDown(kTapPoint);
    session.step();
    if (field_.busy) session.touchUp(kTapPoint);
}

void SimulatedGame::second(desktop::GameSession& session) const {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) this->frame(session);
}

}  // namespace kk::bench
