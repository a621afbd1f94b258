#include "game/app/LogoScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Action.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/TitleArtwork.h"
#include "game/rules/SavedKeys.h"

engine::RefPtr<engine::Scene> LogoScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = LogoScene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

engine::RefPtr<LogoScene> LogoScene::create() { return engine::makeRef<LogoScene>(); }

bool LogoScene::init() {
    if (!engine::Layer::init()) return false;
    // A missing artwork leaves a blank screen; the game still starts.
    TitleArtwork::addTo(this);
    elapsed_ = 0;
    scheduleUpdate();
    active_ = true;
    return true;
}

void LogoScene::update(float dt) {
    if (!active_) return;
    elapsed_ += dt;
    if (elapsed_ < kShowSeconds) return;
    active_ = false;
    if (!TitleArtwork::handOverToGame()) {
        TitleArtwork::showDamagedNotice(this);
        return;
    }
    if (!engine::KeyValueStore::shared().getBool(keys::bgm_off, false))
        engine::AudioEngine::instance().playBackgroundMusic(kMainTheme, true);
}
