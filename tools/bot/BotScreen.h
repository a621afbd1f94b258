// BotScreen: what the bot sees of the running game and how it presses it.
// It finds nodes by name in the running scene, tells whether a player could
// see and press one, and presses it the way a finger does: a tap on the
// node's centre through the session's touch input, after dragging the list
// it sits in until the centre shows inside the list.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "host/desktop/GameSession.h"

namespace kk::bot {

class BotScreen {
public:
    explicit BotScreen(desktop::GameSession& session) : session_(session) {}

    // The first node of that name in the running scene (depth first), or null.
    engine::Node* find(std::string_view name) const;
    // The first node of that name under root, or null.
    static engine::Node* findUnder(engine::Node* root, std::string_view name);
    // The first node of type T in the running scene, or null.
    template <class T>
    T* findType() const {
        return dynamic_cast<T*>(
            findType([](engine::Node* node) { return dynamic_cast<T*>(node) != nullptr; }));
    }

    // Shown (it and every parent visible) and, for a widget, taking touches.
    static bool pressable(const engine::Node* node);
    static engine::Vec2 centre(const engine::Node* node);

    // Taps the node's centre, first scrolling its list to show it; false
    // when the node cannot be pressed.
    bool press(engine::Node* node);
    bool press(std::string_view name) { return press(find(name)); }
    void tap(engine::Vec2 at) { session_.tap(at); }
    void wait(double seconds);

private:
    engine::Node* findType(bool (*matches)(engine::Node*)) const;
    // Drags the list the node sits in until its centre shows; false when it
    // sits in no list or does not come into view.
    bool bringIntoView(engine::Node* node);

    desktop::GameSession& session_;
};

}  // namespace kk::bot
