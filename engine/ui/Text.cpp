#include "engine/ui/Text.h"

#include "engine/ui/ShrinkToWidth.h"

namespace engine::ui {

RefPtr<Text> Text::create() {
    RefPtr<Text> text = makeRef<Text>();
    text->setAnchorPoint({0.5f, 0.5f});
    return text;
}

RefPtr<Text> Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    RefPtr<Text> widget = create();
    widget->text_ = text;
    widget->fontSize_ = fontSize;
    widget->setFontName(fontFile);
    return widget;
}

void Text::setString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
    fitToLabel();
}

void Text::setFontName(const std::string& fontFile) {
    fontFile_ = fontFile;
    rebuildLabel();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    rebuildLabel();
}

void Text::setTextColor(Color4B color) {
    textColor_ = color;
    if (label_) label_->setTextColor(color);
}

void Text::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    outlineWidth_ = width;
    if (label_) label_->enableOutline(color, width);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment align) {
    hAlign_ = align;
    if (label_) label_->setAlignment(hAlign_, vAlign_);
}

void Text::setTextVerticalAlignment(TextVAlignment align) {
    vAlign_ = align;
    if (label_) label_->setAlignment(hAlign_, vAlign_);
}

void Text::setTextAreaSize(Size size) {
    area_ = size;
    if (label_) label_->setDimensions(size.width, size.height);
    fitToLabel();
}

void Text::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    if (label_) label_->setLineSpacing(spacing);
    fitToLabel();
}

void Text::setMaxWidth(float width) {
    maxWidth_ = width;
    fitToLabel();
}

void Text::rebuildLabel() {
    if (label_) {
        label_->removeFromParent();
        label_.reset();
    }
    if (!fontFile_.empty())
        label_ = Label::createWithTTF(text_, fontFile_, fontSize_, area_, hAlign_, vAlign_);
    if (label_) {
        label_->setTextColor(textColor_);
        if (outlineWidth_ > 0) label_->enableOutline(outlineColor_, outlineWidth_);
        if (lineSpacing_ != 0) label_->setLineSpacing(lineSpacing_);
        addChild(label_);
    }
    fitToLabel();
}

void Text::fitToLabel() {
    Size size = area_;
    float scale = 1;
    if (label_ && (size.width <= 0 || size.height <= 0)) {
        size = label_->getContentSize();
        scale = shrinkToWidth(size.width, maxWidth_);
        size = {size.width * scale, size.height * scale};
    }
    setContentSize(size);
    if (label_) {
        label_->setScale(scale);
        label_->setAnchorPoint({0.5f, 0.5f});
        label_->setPosition(size.width / 2, size.height / 2);
    }
}

}  // namespace engine::ui
