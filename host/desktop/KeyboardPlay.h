// KeyboardPlay: the game played from the keyboard, as a finger would play
// it. Each key presses a button the running scene shows, found by its name,
// with a touch at its middle (down and up through the engine's touch input,
// as the mouse's would be); the tap key touches the battlefield. A key whose
// button is not on screen, hidden or not touchable does nothing.
//   Space           tap the battlefield
//   1 ... 5         the tabs along the bottom (status, shop, field, bosses, items)
//   6               the settings
//   Q W E R T       the five skills
//   C               an elixir
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class EventDispatcher;
class Node;
}  // namespace engine

namespace kk::desktop {

class KeyboardPlay {
public:
    // Where the tap key touches: the middle of the battlefield.
    static constexpr engine::Vec2 kFieldPoint{320, 600};

    // The node name a key presses, "" for the tap key, nullopt for a key that plays nothing.
    static std::optional<std::string> buttonFor(SDL_Keycode key);
    // Presses what the key stands for; false when the key plays nothing here.
    static bool press(SDL_Keycode key, engine::EventDispatcher& events);
    // The first visible, touchable widget of that name in the running scene, or null.
    static engine::Node* findButton(const std::string& name);
    static const char* helpText();
};

}  // namespace kk::desktop
