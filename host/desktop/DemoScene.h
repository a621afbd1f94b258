// DemoScene: what the desktop host shows until the game's own scenes exist.
// It exercises the drawing layer: sprites from the character sheet (or
// generated pictures), some mirrored, turned and animated; TrueType labels
// with Chinese text, outline, wrapping and a per-frame counter; a particle
// system that follows the mouse; and the widgets when the widget library is
// built (see addWidgets).
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystemQuad.h"

namespace kk::desktop {

class DemoScene : public engine::Scene {
public:
    // The character sheet the demo prefers, and the game's font.
    static constexpr const char* kSheet = "charas0.plist";
    static constexpr const char* kFont = "font/main.ttf";

    static engine::RefPtr<DemoScene> create();
    bool init() override;
    void update(float dt) override;

    // The game's font, else a CJK font of the system; "" when there is none.
    static std::string findFont();

private:
    void addBackdrop();
    void addSprites();
    void addLabels(const std::string& font);
    void addParticles();
    // Buttons and a list from the widget library; nothing without it.
    void addWidgets(const std::string& font);
    void listenForTouches();

    engine::Label* counter_ = nullptr;
    engine::ParticleSystemQuad* particles_ = nullptr;
    long frames_ = 0;
};

}  // namespace kk::desktop
