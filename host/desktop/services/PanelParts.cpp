#include "host/desktop/services/PanelParts.h"

namespace PanelParts {

engine::RefPtr<engine::ui::Text> text(const std::string& words, float size, engine::Vec2 at,
                                      engine::Color4B colour) {
    auto label = engine::ui::Text::create(words, kFont, size);
    label->setTextColor(colour);
    label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

engine::RefPtr<engine::ui::Button> button(const char* name, const char* caption, const char* normal,
                                          const char* pressed, engine::Vec2 at,
                                          engine::Size fallback) {
    auto made = engine::ui::Button::create(normal, pressed);
    if (!made) made = engine::ui::Button::create();
    if (made->getContentSize().width == 0) made->setContentSize(fallback);
    made->setName(name);
    made->setTitleText(caption);
    made->setTitleFontName(kFont);
    made->setTitleFontSize(28);
    made->setAnchorPoint({0.5f, 0.5f});
    made->setPosition(at);
    made->setTouchEnabled(true);
    made->setPressedActionEnabled(true);
    return made;
}

}  // namespace PanelParts
