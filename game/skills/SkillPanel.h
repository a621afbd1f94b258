// SkillPanel: the skill panel at the foot of the battlefield ("skil_banner"):
// five skill buttons, the elixir button and the two buttons that slide the
// panel in and out. A press starts its slot's skill and flushes the slot's
// timers at once; the refresh, once a second, redraws every button from the stored
// timers (so a countdown carries on across restarts) and ends the skill
// effects whose time is up. The elixir button ends every running cooldown.
// What a skill does on the field is the field's (SkillEffects): the panel
// only asks for it.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Node;
namespace ui {
class Button;
class TextBMFont;
}  // namespace ui
}  // namespace engine
class Battlefield;
class SkillEffects;

class SkillPanel {
public:
    static constexpr int kSlots = 5;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlidePeriod = 0.2f;
    static constexpr float kSlideDistance = 640;
    // Where the elixir's sparkle plays, on the panel.
    static constexpr engine::Vec2 kElixirEffectAt{393, 52};
    // The elixir button rests this long after an elixir was used.
    static constexpr float kElixirRestSeconds = 5;

    SkillPanel(Battlefield& field, SkillEffects& effects) : field_(field), effects_(effects) {}

    // Finds the panel's nodes, binds every button's handler and draws the
    // buttons from the stored timers at once. The elixir and slide buttons
    // may be missing: the panel works without them, and each one missing is
    // named on stderr with the layout file it belongs to.
    void bind(engine::Node* panel, const char* layoutFile);

    // A released skill button: starts the slot's skill (slot 1..5).
    void press(int slot);
    // Redraws the buttons from the stored timers and ends effects whose time is up.
    void refresh();
    // A released elixir button.
    void useElixir();
    // Slides the panel in (negative) or out (positive) by dx.
    void slide(float dx);

private:
    struct SlotNodes {
        engine::ui::Button* button = nullptr;
        engine::Node* bar = nullptr;
        engine::ui::TextBMFont* time = nullptr;
        engine::Node* lock = nullptr;  // what unlocks a slot not yet learned
    };

    void refreshSlot(int slot, int64_t now);
    void refreshElixir();
    void endEffects(int64_t now);
    void showElixirCount(int count);

    Battlefield& field_;
    SkillEffects& effects_;
    engine::Node* panel_ = nullptr;
    SlotNodes slots_[kSlots];
    engine::ui::Button* elixir_ = nullptr;
    engine::ui::TextBMFont* elixirCount_ = nullptr;
};
