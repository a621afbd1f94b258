#include "host/desktop/services/PanelParts.h"

#include "engine/core/Director.h"

namespace PanelParts {

void dimScreen(engine::ui::Panel& overlay) {
    overlay.setContentSize(engine::Director::kDesignSize);
    overlay.setBackgroundColor(engine::Color3B::BLACK);
    overlay.setBackgroundColorOpacity(150);
    overlay.setTouchEnabled(true);
    overlay.setSwallowTouches(true);
}

engine::RefPtr<engine::ui::ImageView> box(engine::Size size, engine::Vec2 anchor, engine::Vec2 at,
                                          const engine::Rect* insets) {
    auto made = engine::ui::ImageView::create();
    made->loadTexture("ui_dialog.png");
    made->setScale9Enabled(true);
    if (insets) made->setCapInsets(*insets);
    made->setContentSize(size);
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    return made;
}

engine::RefPtr<engine::ui::Text> title(const std::string& words, float size, engine::Vec2 at) {
    auto label = text(words, size, at, kPaper);
    label->enableOutline(kInk, 2);
    return label;
}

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

engine::ui::TextField* addCodeField(engine::Node& parent, engine::Size size,
                                    const char* placeholder, float fontSize, size_t maxLength,
                                    engine::Vec2 at) {
    auto well = engine::ui::Panel::create();
    well->setBackgroundColor({40, 34, 30});
    well->setContentSize(size);
    well->setAnchorPoint({0.5f, 0.5f});
    well->setPosition(at);
    parent.addChild(well);

    auto field = engine::ui::TextField::create(size, placeholder, kFont, fontSize);
    field->setName("field_code");
    field->setMaxLength(maxLength);
    field->setAnchorPoint({0.5f, 0.5f});
    field->setPosition(at);
    engine::ui::TextField* added = field.get();
    parent.addChild(std::move(field));
    return added;
}

}  // namespace PanelParts
