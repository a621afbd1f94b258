#include "game/battle/GameScene.h"

#include "engine/core/Action.h"

namespace {
constexpr const char* kSceneName = "GameScene";
}

engine::RefPtr<engine::Scene> GameScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = GameScene::create();
    if (!scene || !layer) return nullptr;
    scene->setName(kSceneName);
    layer->setName(kSceneName);
    scene->addChild(layer);
    return scene;
}

engine::RefPtr<GameScene> GameScene::create() { return engine::makeRef<GameScene>(); }

bool GameScene::init() { return engine::Layer::init(); }
