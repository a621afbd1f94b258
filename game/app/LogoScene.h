// LogoScene: the first scene of every launch. It shows the title artwork
// ("LogoScene.csb") for 1.5 s, then cross-fades into a new game scene and
// starts the main theme (unless music is off). On a tablet the artwork sits
// 106 to the right. When the game scene cannot be built (damaged game
// files) the logo stays, silent, with a notice saying so.
#pragma once

#include "engine/core/Scene.h"

class LogoScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "LogoScene.csb";
    static constexpr const char* kMainTheme = "maintheme.mp3";
    static constexpr float kShowSeconds = 1.5f;

    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LogoScene> create();

    bool init() override;
    void update(float dt) override;

private:
    bool active_ = false;
    float elapsed_ = 0;
};
