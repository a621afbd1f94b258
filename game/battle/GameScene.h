// GameScene: the battlefield layer and the one long-lived scene of the game.
// Every menu panel and overlay is added to it; stage changes, prestige and the
// ending replace it through restart_scene.
#pragma once

#include "engine/core/Scene.h"

class GameScene : public engine::Layer {
public:
    // A scene named "GameScene" holding one GameScene layer of the same name.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<GameScene> create();

    bool init() override;
};
