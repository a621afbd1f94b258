#include "host/desktop/KeyboardPlay.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"

namespace kk::desktop {

namespace {

// The one finger a phone's game knows; keys play only while the mouse's is up.
constexpr int kKeyboardTouch = 0;

bool shownOnScreen(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Node* findIn(engine::Node* node, const std::string& name) {
    if (node->getName() == name) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        if (widget && widget->isTouchEnabled() && shownOnScreen(widget)) return widget;
    }
    for (const auto& child : node->getChildren())
        if (engine::Node* found = findIn(child.get(), name)) return found;
    return nullptr;
}

void touch(engine::EventDispatcher& events, engine::Vec2 at) {
    events.touchBegan(kKeyboardTouch, at);
    events.touchEnded(kKeyboardTouch, at);
}

}  // namespace

std::optional<std::string> KeyboardPlay::buttonFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
            return std::string();
        case SDLK_1:
            return std::string("btn1");
        case SDLK_2:
            return std::string("btn2");
        case SDLK_3:
            return std::string("btn3");
        case SDLK_4:
            return std::string("btn4");
        case SDLK_5:
            return std::string("btn5");
        case SDLK_6:
            return std::string("btn_config");
        case SDLK_q:
            return std::string("btn_skil1");
        case SDLK_w:
            return std::string("btn_skil2");
        case SDLK_e:
            return std::string("btn_skil3");
        case SDLK_r:
            return std::string("btn_skil4");
        case SDLK_t:
            return std::string("btn_skil5");
        case SDLK_c:
            return std::string("btn_cooler");
        default:
            return std::nullopt;
    }
}

engine::Node* KeyboardPlay::findButton(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? findIn(scene, name) : nullptr;
}

bool KeyboardPlay::press(SDL_Keycode key, engine::EventDispatcher& events) {
    const std::optional<std::string> name = buttonFor(key);
    if (!name) return false;
    if (name->empty()) {
        touch(events, kFieldPoint);
        return true;
    }
    engine::Node* button = findButton(*name);
    if (!button) return false;
    const engine::Size size = button->getContentSize();
    touch(events, button->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

const char* KeyboardPlay::helpText() {
    return "Keys: Space taps the battlefield; 1-5 the tabs (status, shop, field, bosses, items),\n"
           "      6 the settings; Q W E R T the five skills; C an elixir; Esc saves and quits\n";
}

}  // namespace kk::desktop
