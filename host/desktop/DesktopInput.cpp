#include "host/desktop/DesktopInput.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "host/desktop/KeyboardPlay.h"

namespace kk::desktop {

using engine::Director;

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

}  // namespace

engine::Vec2 DesktopInput::toDesign(int x, int y) {
    return {float(x), Director::kDesignSize.height - float(y)};
}

bool DesktopInput::insideDesignArea(int x, int y) {
    const engine::Size design = Director::kDesignSize;
    return x >= 0 && y >= 0 && float(x) < design.width && float(y) < design.height;
}

void DesktopInput::enterBackground() {
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
}

void DesktopInput::enterForeground() {
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
}

DesktopInput::Outcome DesktopInput::handle(const SDL_Event& event) {
    engine::EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            return Outcome::Quit;
        case SDL_MOUSEBUTTONDOWN:
            // A press on the bars around the picture touches no part of the
            // game; its motion and release go with it, since no finger is down.
            if (event.button.button == SDL_BUTTON_LEFT && !touching_ &&
                insideDesignArea(event.button.x, event.button.y)) {
                touching_ = true;
                events.touchBegan(0, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (touching_) events.touchMoved(0, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                touching_ = false;
                events.touchEnded(0, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_TEXTINPUT:
            events.textEntered(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Ctrl+V or Shift+Insert into a field; held down, backspace repeats as a keyboard's
            // does.
            if (events.hasTextFocus() && isPaste(event.key.keysym))
                pasteClipboard(events);
            else if (event.key.keysym.sym == SDLK_BACKSPACE)
                events.editKeyPressed(engine::EditKey::Backspace);
            else if ((event.key.keysym.sym == SDLK_RETURN ||
                      event.key.keysym.sym == SDLK_KP_ENTER) &&
                     !event.key.repeat)
                events.editKeyPressed(engine::EditKey::Enter);
            // Keys play the game only while nothing is being typed.
            else if (!event.key.repeat && !events.hasTextFocus() && !touching_)
                KeyboardPlay::press(event.key.keysym.sym, events);
            break;
        case SDL_KEYUP:
            // While typing, back only puts the keyboard away, as on a phone.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                if (events.hasTextFocus())
                    events.editKeyPressed(engine::EditKey::Cancel);
                else
                    events.keyReleased(engine::KeyCode::Back);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger cannot stay down while the app is away.
                    if (touching_) {
                        touching_ = false;
                        events.touchCancelled(0, {});
                    }
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return Outcome::Quit;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // A tap or a key may have given the focus to a field or taken it away.
    followTextFocus();
    return Outcome::Continue;
}

void DesktopInput::followTextFocus() {
    const bool wanted = Director::getInstance()->getEventDispatcher().hasTextFocus();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace kk::desktop
