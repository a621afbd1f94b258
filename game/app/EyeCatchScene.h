// EyeCatchScene: the title artwork shown for 5 s between a prestige (or the
// ending) and the new game scene it cross-fades into. The music is left as
// it is. When the game scene cannot be built it stays with the notice of
// damaged game files.
#pragma once

#include "engine/core/Scene.h"

class EyeCatchScene : public engine::Layer {
public:
    static constexpr const char* kSceneName = "EyeCatchScene";
    static constexpr float kShowSeconds = 5.0f;

    // A scene named "EyeCatchScene" holding one EyeCatchScene layer.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<EyeCatchScene> create();

    bool init() override;
    void update(float dt) override;

private:
    float elapsed_ = 0;
};
