#include "host/desktop/DesktopInput.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "host/desktop/KeyboardPlay.h"

namespace kk::desktop {

using engine::Director;
using engine::SdlHostEvents;

namespace {

bool isPaste(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) ||
           (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

// The clipboard's text reaches the field as typed text would.
void pasteClipboard(engine::EventDispatcher& events) {
    char* text = SDL_GetClipboardText();
    if (!text) return;
    if (*text) events.textEntered(text);
    SDL_free(text);
}

bool isEditKey(SDL_Keycode code) {
    return code == SDLK_BACKSPACE || code == SDLK_RETURN || code == SDLK_KP_ENTER;
}

}  // namespace

bool DesktopInput::handleMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A press on the bars around the picture touches no part of the
            // game; its motion and release go with it, since no finger is down.
            if (event.button.button == SDL_BUTTON_LEFT &&
                SdlHostEvents::insideDesignArea(float(event.button.x), float(event.button.y)))
                mouseTouch_ = common_.beginTouch(
                    SdlHostEvents::logicalToDesign(float(event.button.x), float(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (mouseTouch_)
                common_.moveTouch(
                    SdlHostEvents::logicalToDesign(float(event.motion.x), float(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseTouch_) {
                mouseTouch_ = false;
                common_.endTouch(
                    SdlHostEvents::logicalToDesign(float(event.button.x), float(event.button.y)));
            }
            return true;
        default:
            return false;
    }
}

bool DesktopInput::handleKeyDown(const SDL_KeyboardEvent& key) {
    engine::EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    if (events.hasTextFocus() && isPaste(key.keysym)) {
        pasteClipboard(events);
        return true;
    }
    if (isEditKey(key.keysym.sym)) return false;
    // Keys play the game only while nothing is being typed.
    if (!key.repeat && !events.hasTextFocus() && !common_.touching())
        KeyboardPlay::press(key.keysym.sym, events);
    return true;
}

bool DesktopInput::handleWindow(const SDL_WindowEvent& window, Outcome& outcome) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A finger cannot stay down while the app is away.
            mouseTouch_ = false;
            common_.cancelTouch();
            common_.enterBackground();
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            common_.enterForeground();
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            outcome = Outcome::Quit;
            return true;
        default:
            return false;
    }
}

DesktopInput::Outcome DesktopInput::handle(const SDL_Event& event) {
    // SDL also reports a finger as the mouse; the finger itself is what counts.
    const bool fromTouch =
        (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) ?
            event.button.which == SDL_TOUCH_MOUSEID :
        event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID : false;
    if (fromTouch) return Outcome::Continue;
    Outcome outcome = Outcome::Continue;
    const bool own = handleMouse(event) ||
                     (event.type == SDL_KEYDOWN && handleKeyDown(event.key)) ||
                     (event.type == SDL_WINDOWEVENT && handleWindow(event.window, outcome));
    if (!own) return common_.handle(event);
    // A tap or a key may have given the focus to a field or taken it away.
    SdlHostEvents::followTextFocus();
    return outcome;
}

}  // namespace kk::desktop
