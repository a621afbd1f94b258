// SdlHostEvents: the SDL events that every host of the game handles alike,
// the phone's and the desktop's, turned into what the engine and the app
// expect:
//   - the app's lifecycle: entering the background suspends the app, coming
//     back resumes it (each once), low memory saves, terminating quits (the
//     host then ends the run as it always does, saving);
//   - fingers: the first finger down is the touch (id 0), its motion and
//     lift follow it; a finger is reported normalised to the window and goes
//     through the letterbox to design coordinates, and one that comes down
//     on the borders beside the design area touches nothing;
//   - the back key (the phone's, or Esc): the back key, or, while a text
//     field has the focus, putting the keyboard away;
//   - typing into the focused field (text, backspace, enter);
//   - quitting.
// The desktop adds its own (the mouse, keyboard play, the window's focus)
// before these: see host/desktop/DesktopInput.
#pragma once

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Math.h"

namespace engine {

class SdlHostEvents {
public:
    enum class Outcome { Continue, Quit };

    // The window's renderer maps fingers through the letterbox; without one
    // the window is taken to show exactly the design area.
    explicit SdlHostEvents(Application& app, SDL_Renderer* renderer = nullptr)
        : app_(app), renderer_(renderer) {}
    Outcome handle(const SDL_Event& event);

    bool inBackground() const { return background_; }
    // Whether a finger (or the desktop's mouse button) holds the touch.
    bool touching() const { return touching_; }
    // For a host's own pointer (the desktop's mouse): one touch at a time,
    // whichever started it. Begin returns false (and sends nothing) while
    // another touch is down.
    bool beginTouch(Vec2 at);
    void moveTouch(Vec2 at);
    void endTouch(Vec2 at);
    // A touch still down is cancelled: the app is going away.
    void cancelTouch();
    // The app to the background and back, each only once in a row.
    void enterBackground();
    void enterForeground();
    // Starts or stops SDL's text input (the phone's keyboard) to match
    // whether a field has the focus; handle() does it after every event.
    static void followTextFocus();

    // A point in the renderer's logical pixels (origin top left) in design
    // space (origin bottom left), and whether it lies on the design area.
    static Vec2 logicalToDesign(float x, float y);
    static bool insideDesignArea(float x, float y);

private:
    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    // In the renderer's logical pixels, origin top left.
    void fingerToLogical(const SDL_TouchFingerEvent& finger, float& x, float& y) const;
    void handleKeyUp(const SDL_KeyboardEvent& key);

    Application& app_;
    SDL_Renderer* renderer_;
    bool background_ = false;
    bool touching_ = false;
    // The finger that holds the touch, when a finger does.
    bool fingerTouch_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
