#include "game/app/EyeCatchScene.h"

#include "engine/core/Action.h"
#include "game/app/TitleArtwork.h"

engine::RefPtr<engine::Scene> EyeCatchScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = EyeCatchScene::create();
    if (!scene || !layer) return nullptr;
    scene->setName(kSceneName);
    scene->addChild(layer);
    return scene;
}

engine::RefPtr<EyeCatchScene> EyeCatchScene::create() { return engine::makeRef<EyeCatchScene>(); }

bool EyeCatchScene::init() {
    if (!engine::Layer::init()) return false;
    TitleArtwork::addTo(this);
    elapsed_ = 0;
    scheduleUpdate();
    return true;
}

void EyeCatchScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ < kShowSeconds) return;
    unscheduleUpdate();
    if (!TitleArtwork::handOverToGame()) TitleArtwork::showDamagedNotice(this);
}
