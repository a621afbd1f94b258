// The window's events as SDL hands them to the hosts' input layers (the
// phone's and the desktop's), made by the tests that feed them.
#pragma once

#include <SDL.h>

#include <cstring>

namespace sdlevents {

inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A motion, or a press or release of the left button.
inline SDL_Event mouse(Uint32 type, int x, int y) {
    return type == SDL_MOUSEMOTION ? mouseMotion(x, y) : mouseButton(type, x, y);
}

inline SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

inline SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 mod = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event typed(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// A finger as SDL reports it: normalised to the window, 0..1 on each axis.
inline SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// One of the app's lifecycle events (SDL_APP_...), or any event without data.
inline SDL_Event plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

}  // namespace sdlevents
