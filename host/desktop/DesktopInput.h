// DesktopInput: turns the window's SDL events into what a phone would send
// the game: the left mouse button as one finger (touch id 0), Esc as the
// back key, minimising or losing focus as going to the background and
// restoring as coming back, closing the window as quitting. A press in the
// bars beside or above the design area (a window of another shape than the
// game's) is dropped: the phone has no screen there. Typing goes to the
// text field that has the focus (text, backspace, enter; Esc then only puts
// the keyboard away, as the phone's back key does); SDL's text input runs
// only while a field has the focus, as a phone shows its keyboard. Other
// keys play the game (KeyboardPlay) while nothing is typed and no mouse
// button is down.
#pragma once

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Math.h"

namespace kk::desktop {

class DesktopInput {
public:
    enum class Outcome { Continue, Quit };

    explicit DesktopInput(engine::Application& app) : app_(app) {}
    // Mouse positions arrive in the renderer's logical (design) pixels, origin top left.
    Outcome handle(const SDL_Event& event);
    bool inBackground() const { return background_; }
    bool touching() const { return touching_; }
    // Sends the app to the background unless it is there already.
    void enterBackground();
    void enterForeground();
    // Starts or stops SDL's text input to match whether a field has the focus.
    void followTextFocus();

private:
    static engine::Vec2 toDesign(int x, int y);
    // In the 640 x 1136 design area, in the renderer's logical pixels.
    static bool insideDesignArea(int x, int y);

    engine::Application& app_;
    bool background_ = false;
    bool touching_ = false;
};

}  // namespace kk::desktop
