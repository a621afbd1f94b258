// SoakButtons: what a player could tap on the screen right now, found by
// walking the running scene: every widget that takes touches, is enabled,
// and is shown (it and all its parents visible) with its centre inside the
// design area, in drawing order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

namespace kk::desktop {

struct OnScreenButton {
    std::string name;
    engine::Vec2 centre;  // design coordinates
    // The purchase sandbox's pay button: a tap on it pays for a pack.
    bool paysForPack = false;
    // Good until the scene next changes.
    const engine::ui::Widget* widget = nullptr;
};

class SoakButtons {
public:
    static std::vector<OnScreenButton> find(const engine::Node& root);
    static std::vector<OnScreenButton> findInRunningScene();
    // Whether a finger lifted at this point pays for a pack: it is on the
    // purchase sandbox's pay button, whichever button the player aimed at.
    static bool paysForPack(engine::Vec2 at);
};

}  // namespace kk::desktop
