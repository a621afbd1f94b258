#include "game/battle/GameSceneRoutes.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/battle/GameScene.h"

namespace {

struct Routes {
    GameSceneRoutes::SceneMaker eyeCatch;
    GameSceneRoutes::SceneMaker ending;
    std::function<void()> quit;
    bool fieldFailed = false;
};

Routes& routes() {
    static Routes installed;
    return installed;
}

}  // namespace

void GameSceneRoutes::setEyeCatchScene(SceneMaker maker) { routes().eyeCatch = std::move(maker); }
void GameSceneRoutes::setEndingScene(SceneMaker maker) { routes().ending = std::move(maker); }
void GameSceneRoutes::setQuit(std::function<void()> quit) { routes().quit = std::move(quit); }

void GameSceneRoutes::toFreshField() { fadeInto(nullptr); }
void GameSceneRoutes::toEyeCatch() { fadeInto(routes().eyeCatch); }
void GameSceneRoutes::toEnding() { fadeInto(routes().ending); }

void GameSceneRoutes::endApplication() {
    if (routes().quit) routes().quit();
}

engine::RefPtr<engine::Scene> GameSceneRoutes::buildField() {
    engine::RefPtr<engine::Scene> field = GameScene::createScene();
    if (!field) routes().fieldFailed = true;
    return field;
}

bool GameSceneRoutes::fieldFailed() { return routes().fieldFailed; }
void GameSceneRoutes::forgetFieldFailure() { routes().fieldFailed = false; }

void GameSceneRoutes::fadeInto(const SceneMaker& maker) {
    engine::RefPtr<engine::Scene> next = maker ? maker() : nullptr;
    if (!next) next = buildField();
    // A field that cannot be built (damaged game files, said on stderr) must
    // not leave the torn-down one frozen: the eye-catch takes over, and shows
    // the notice when its own hand-over fails too.
    if (!next && routes().eyeCatch) next = routes().eyeCatch();
    if (!next) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionScene::create(
        engine::TransitionScene::Kind::FadeThroughColor, kFadeSeconds, std::move(next)));
}
