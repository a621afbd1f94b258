// DesktopInput: the window's SDL events on the desktop. What every host
// shares (the app's lifecycle, fingers, the back key, typing, quitting) goes
// through engine::SdlHostEvents, as on the phone; on top of it the desktop
// makes the left mouse button one finger (touch id 0; a press on the bars
// beside or above the design area touches nothing, as the phone has no
// screen there), takes minimising or losing the focus as going to the
// background and restoring as coming back, closing the window as quitting,
// pastes the clipboard into the focused field (Ctrl+V, Shift+Insert), and
// lets other keys play the game (KeyboardPlay) while nothing is typed and no
// touch is down. SDL's text input runs only while a field has the focus, as
// a phone shows its keyboard.
#pragma once

#include <SDL.h>

#include "engine/backend/SdlHostEvents.h"
#include "engine/core/Application.h"

namespace kk::desktop {

class DesktopInput {
public:
    using Outcome = engine::SdlHostEvents::Outcome;

    // With the window's renderer, fingers go through its letterbox.
    explicit DesktopInput(engine::Application& app, SDL_Renderer* renderer = nullptr)
        : common_(app, renderer) {}
    // Mouse positions arrive in the renderer's logical (design) pixels, origin top left.
    Outcome handle(const SDL_Event& event);
    bool inBackground() const { return common_.inBackground(); }
    bool touching() const { return common_.touching(); }

private:
    // True when the event was the desktop's own.
    bool handleMouse(const SDL_Event& event);
    bool handleKeyDown(const SDL_KeyboardEvent& key);
    bool handleWindow(const SDL_WindowEvent& window, Outcome& outcome);

    engine::SdlHostEvents common_;
    // The mouse holds the touch (not a finger).
    bool mouseTouch_ = false;
};

}  // namespace kk::desktop
