#include "engine/ui/Button.h"

#include "engine/core/IntervalActions.h"

namespace engine::ui {
namespace {

// Tag of the zoom action, so a new zoom replaces one still running.
constexpr int kZoomActionTag = 0x7a00;

}  // namespace

RefPtr<Button> Button::create() { return makeRef<Button>(); }

RefPtr<Button> Button::create(std::string_view normal, std::string_view pressed,
                              std::string_view disabled, PictureSource source) {
    RefPtr<Button> button = create();
    if (!button->loadTextureNormal(normal, source)) return nullptr;
    if (!pressed.empty()) button->loadTexturePressed(pressed, source);
    if (!disabled.empty()) button->loadTextureDisabled(disabled, source);
    return button;
}

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

bool Button::loadTextureNormal(std::string_view name, PictureSource source) {
    if (!normal_.load(name, source)) return false;
    if (!normal_.isScale9Enabled()) setContentSize(normal_.naturalSize());
    return true;
}

bool Button::loadTexturePressed(std::string_view name, PictureSource source) {
    return pressed_.load(name, source);
}

bool Button::loadTextureDisabled(std::string_view name, PictureSource source) {
    return disabled_.load(name, source);
}

void Button::setScale9Enabled(bool enabled) {
    normal_.setScale9Enabled(enabled);
    pressed_.setScale9Enabled(enabled);
    disabled_.setScale9Enabled(enabled);
    if (!enabled && !normal_.empty()) setContentSize(normal_.naturalSize());
}

void Button::setCapInsets(Rect insets) {
    normal_.setCapInsets(insets);
    pressed_.setCapInsets(insets);
    disabled_.setCapInsets(insets);
}

void Button::setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }

void Button::setTitleText(const std::string& text) {
    getTitleRenderer()->setString(text);
    placeTitle();
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile) {
    getTitleRenderer()->setFontName(fontFile);
    placeTitle();
}

void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setFontSize(size);
    placeTitle();
}

void Button::setTitleColor(Color4B color) { getTitleRenderer()->setTextColor(color); }

Text* Button::getTitleRenderer() {
    if (!title_) {
        title_ = Text::create();
        title_->setTextHorizontalAlignment(TextHAlignment::CENTER);
        title_->setTextVerticalAlignment(TextVAlignment::CENTER);
        addChild(title_);
        placeTitle();
    }
    return title_.get();
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    placeTitle();
}

void Button::placeTitle() {
    if (!title_) return;
    Size size = getContentSize();
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setPosition(size.width / 2, size.height / 2);
}

const ScalablePicture& Button::currentPicture() const {
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    Color3B tint = getDisplayedColor();
    const bool dimmed = !isBright() || (!isEnabled() && disabled_.empty());
    if (dimmed) {
        tint = {static_cast<uint8_t>(tint.r * kDimmedShade / 255),
                static_cast<uint8_t>(tint.g * kDimmedShade / 255),
                static_cast<uint8_t>(tint.b * kDimmedShade / 255)};
    }
    currentPicture().draw(context, nodeToWorld, getContentSize(),
                          {tint.r, tint.g, tint.b, getDisplayedOpacity()});
}

void Button::onPressStateChanged() {
    if (!zoomOnPress_) return;
    if (isHighlighted() == zoomed_) return;
    // The scale at rest is taken only when no zoom is under way, so a finger
    // sliding off and back on keeps the button's true scale.
    const bool atRest = !zoomed_ && !getActionByTag(kZoomActionTag);
    stopActionByTag(kZoomActionTag);
    if (isHighlighted()) {
        if (atRest) {
            restScaleX_ = getScaleX();
            restScaleY_ = getScaleY();
        }
        zoomed_ = true;
        auto zoom =
            ScaleTo::create(kZoomSeconds, restScaleX_ * kPressedZoom, restScaleY_ * kPressedZoom);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    } else {
        zoomed_ = false;
        auto back = ScaleTo::create(kZoomSeconds, restScaleX_, restScaleY_);
        back->setTag(kZoomActionTag);
        runAction(back);
    }
}

}  // namespace engine::ui
