#include "engine/ui/Panel.h"

namespace engine::ui {

RefPtr<Panel> Panel::create() { return makeRef<Panel>(); }

void Panel::setBackgroundColor(Color3B color) {
    backgroundColor_ = color;
    backgroundType_ = BackgroundType::SOLID;
}

bool Panel::setBackgroundImage(std::string_view name, PictureSource source) {
    return picture_.load(name, source);
}

void Panel::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    const Color3B tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    if (backgroundType_ == BackgroundType::SOLID && backgroundOpacity_ > 0) {
        Color4B fill{static_cast<uint8_t>(backgroundColor_.r * tint.r / 255),
                     static_cast<uint8_t>(backgroundColor_.g * tint.g / 255),
                     static_cast<uint8_t>(backgroundColor_.b * tint.b / 255),
                     static_cast<uint8_t>(backgroundOpacity_ * opacity / 255)};
        if (fill.a > 0) context.drawSolidRect(nodeToWorld, getContentSize(), fill);
    }
    picture_.draw(context, nodeToWorld, getContentSize(), {tint.r, tint.g, tint.b, opacity});
}

}  // namespace engine::ui
