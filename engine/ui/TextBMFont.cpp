#include "engine/ui/TextBMFont.h"

#include "engine/ui/ShrinkToWidth.h"

namespace engine::ui {

RefPtr<TextBMFont> TextBMFont::create() {
    RefPtr<TextBMFont> text = makeRef<TextBMFont>();
    text->setAnchorPoint({0.5f, 0.5f});
    return text;
}

RefPtr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
    RefPtr<TextBMFont> widget = create();
    widget->text_ = text;
    widget->setFntFile(fntFile);
    return widget;
}

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
    fitToLabel();
}

bool TextBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    if (label_) {
        label_->removeFromParent();
        label_.reset();
    }
    if (!fntFile.empty()) label_ = BitmapLabel::create(text_, fntFile, TextHAlignment::CENTER);
    if (label_) addChild(label_);
    fitToLabel();
    return label_ != nullptr;
}

void TextBMFont::setMaxWidth(float width) {
    maxWidth_ = width;
    fitToLabel();
}

void TextBMFont::fitToLabel() {
    if (!label_) return;
    Size size = label_->getContentSize();
    const float scale = shrinkToWidth(size.width, maxWidth_);
    size = {size.width * scale, size.height * scale};
    setContentSize(size);
    label_->setScale(scale);
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine::ui
