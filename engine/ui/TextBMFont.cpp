#include "engine/ui/TextBMFont.h"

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

void TextBMFont::fitToLabel() {
    if (!label_) return;
    Size size = label_->getContentSize();
    setContentSize(size);
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine::ui
