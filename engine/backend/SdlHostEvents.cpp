#include "engine/backend/SdlHostEvents.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"

namespace engine {
namespace {

EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

Vec2 SdlHostEvents::logicalToDesign(float x, float y) {
    return {x, Director::kDesignSize.height - y};
}

bool SdlHostEvents::insideDesignArea(float x, float y) {
    const Size design = Director::kDesignSize;
    return x >= 0 && y >= 0 && x < design.width && y < design.height;
}

bool SdlHostEvents::beginTouch(Vec2 at) {
    if (touching_) return false;
    touching_ = true;
    dispatcher().touchBegan(0, at);
    return true;
}

void SdlHostEvents::moveTouch(Vec2 at) {
    if (touching_) dispatcher().touchMoved(0, at);
}

void SdlHostEvents::endTouch(Vec2 at) {
    if (!touching_) return;
    touching_ = false;
    fingerTouch_ = false;
    dispatcher().touchEnded(0, at);
}

void SdlHostEvents::cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    fingerTouch_ = false;
    dispatcher().touchCancelled(0, {});
}

void SdlHostEvents::enterBackground() {
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
}

void SdlHostEvents::enterForeground() {
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
}

void SdlHostEvents::fingerToLogical(const SDL_TouchFingerEvent& finger, float& x,
                                    float& y) const {
    const Size design = Director::kDesignSize;
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (!window) {
        x = finger.x * design.width;
        y = finger.y * design.height;
        return;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_RenderWindowToLogical(renderer_, int(finger.x * float(width)),
                              int(finger.y * float(height)), &x, &y);
}

void SdlHostEvents::handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    float x = 0, y = 0;
    fingerToLogical(finger, x, y);
    const Vec2 at = logicalToDesign(x, y);
    switch (type) {
        case SDL_FINGERDOWN:
            // Only the first finger plays; one on the borders touches nothing.
            if (!touching_ && insideDesignArea(x, y) && beginTouch(at)) {
                fingerTouch_ = true;
                finger_ = finger.fingerId;
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerTouch_ && finger.fingerId == finger_) moveTouch(at);
            break;
        case SDL_FINGERUP:
            if (fingerTouch_ && finger.fingerId == finger_) endTouch(at);
            break;
        default:
            break;
    }
}

void SdlHostEvents::handleKeyUp(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym != SDLK_AC_BACK && key.keysym.sym != SDLK_ESCAPE) return;
    // While typing, back only puts the keyboard away, as on a phone.
    if (dispatcher().hasTextFocus())
        dispatcher().editKeyPressed(EditKey::Cancel);
    else
        dispatcher().keyReleased(KeyCode::Back);
}

SdlHostEvents::Outcome SdlHostEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Outcome::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // A finger cannot stay down while the app is away.
            cancelTouch();
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_APP_LOWMEMORY:
            app_.applicationShouldSaveState();
            break;
        case SDL_APP_TERMINATING:
            // The host ends the run as any end: the app's last work and its save.
            cancelTouch();
            return Outcome::Quit;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger, event.type);
            break;
        case SDL_TEXTINPUT:
            dispatcher().textEntered(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Held down, backspace repeats as a keyboard's does.
            if (event.key.keysym.sym == SDLK_BACKSPACE)
                dispatcher().editKeyPressed(EditKey::Backspace);
            else if ((event.key.keysym.sym == SDLK_RETURN ||
                      event.key.keysym.sym == SDLK_KP_ENTER) &&
                     !event.key.repeat)
                dispatcher().editKeyPressed(EditKey::Enter);
            break;
        case SDL_KEYUP:
            handleKeyUp(event.key);
            break;
        default:
            break;
    }
    // A touch or a key may have given the focus to a field or taken it away.
    followTextFocus();
    return Outcome::Continue;
}

void SdlHostEvents::followTextFocus() {
    const bool wanted = dispatcher().hasTextFocus();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine
