#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace engine::ui {

namespace {

constexpr float kCaretWidth = 3;
// Clear of the last glyph, whose ink may reach the edge of its advance.
constexpr float kCaretGap = 4;
constexpr const char* kBlinkKey = "caret_blink";

// The length of the well-formed UTF-8 character at the start of `text`
// (shortest form, no surrogate, at most U+10FFFF), or 0 when it is broken.
size_t wellFormedLength(std::string_view text, char32_t& codepoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length;
    char32_t value;
    char32_t smallest;
    if (lead < 0x80) {
        codepoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codepoint = value;
    return length;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The last `characters` whole characters of well-formed UTF-8 text.
std::string_view endOf(std::string_view text, size_t characters) {
    size_t begin = text.size();
    while (begin > 0 && characters > 0) {
        --begin;
        if ((static_cast<unsigned char>(text[begin]) & 0xC0) != 0x80) --characters;
    }
    return text.substr(begin);
}

}  // namespace

RefPtr<TextField> TextField::create(Size box, const std::string& placeholder,
                                    const std::string& fontFile, float fontSize) {
    RefPtr<TextField> field = makeRef<TextField>();
    field->placeholder_ = placeholder;
    field->label_ = Text::create(placeholder, fontFile, fontSize);
    field->label_->setAnchorPoint({0, 0.5f});
    field->addChild(field->label_);
    field->caret_ = Panel::create();
    field->caret_->setBackgroundColor({255, 255, 255});
    field->caret_->setAnchorPoint({0, 0.5f});
    field->caret_->setContentSize({kCaretWidth, fontSize});
    field->caret_->setVisible(false);
    field->addChild(field->caret_);
    field->setTouchEnabled(true);
    field->setContentSize(box);
    return field;
}

void TextField::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (label_) refresh();
}

void TextField::setString(std::string_view text) {
    text_.clear();
    length_ = 0;
    insertText(text);
    refresh();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refresh();
}

void TextField::setMaxLength(size_t characters) {
    maxLength_ = characters;
    if (maxLength_ == 0 || length_ <= maxLength_) return;
    const std::string kept = text_;
    setString(kept);
}

void TextField::setTextColor(Color4B color) {
    textColor_ = color;
    caret_->setBackgroundColor({color.r, color.g, color.b});
    refresh();
}

void TextField::setPlaceHolderColor(Color4B color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setPadding(float padding) {
    padding_ = padding;
    refresh();
}

void TextField::insertText(std::string_view utf8) {
    bool added = false;
    while (!utf8.empty() && (maxLength_ == 0 || length_ < maxLength_)) {
        char32_t codepoint = 0;
        const size_t length = wellFormedLength(utf8, codepoint);
        // A broken byte is dropped on its own, so what follows it still counts.
        if (length == 0) {
            utf8.remove_prefix(1);
            continue;
        }
        if (!isControl(codepoint)) {
            text_.append(utf8.substr(0, length));
            ++length_;
            added = true;
        }
        utf8.remove_prefix(length);
    }
    if (!added) return;
    refresh();
    report(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    size_t end = text_.size() - 1;
    // Only whole characters are ever stored: step back over continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
    --length_;
    refresh();
    report(EventType::DELETE_BACKWARD);
}

void TextField::attachWithIME() {
    if (focus_ || !isRunning()) return;
    TextCallbacks callbacks;
    callbacks.inserted = [this](std::string_view utf8) { insertText(utf8); };
    callbacks.edited = [this](EditKey key) { edited(key); };
    callbacks.lost = [this] { focusLost(); };
    focus_ =
        Director::getInstance()->getEventDispatcher().takeTextFocus(std::move(callbacks), this);
    caret_->setVisible(true);
    schedule([this](float) { caret_->setVisible(!caret_->isVisible()); }, kBlinkKey,
             kCaretBlinkSeconds);
    report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!focus_) return;
    // The dispatcher calls focusLost, which tells the listener.
    Director::getInstance()->getEventDispatcher().releaseTextFocus(focus_);
}

void TextField::focusLost() {
    focus_ = 0;
    unschedule(kBlinkKey);
    caret_->setVisible(false);
    report(EventType::DETACH_WITH_IME);
}

void TextField::edited(EditKey key) {
    RefPtr<TextField> keep(this);
    switch (key) {
        case EditKey::Backspace:
            deleteBackward();
            break;
        case EditKey::Enter:
            detachWithIME();
            report(EventType::SUBMIT);
            break;
        case EditKey::Cancel:
            detachWithIME();
            break;
    }
}

void TextField::onTouchEnded(Touch* touch, bool cancelledByHost) {
    const bool tapped =
        isHighlighted() && !cancelledByHost && isEnabled() && hitTest(touch->getLocation());
    RefPtr<TextField> keep(this);
    Widget::onTouchEnded(touch, cancelledByHost);
    if (tapped) attachWithIME();
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

void TextField::refresh() {
    const bool empty = text_.empty();
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    if (empty) {
        label_->setString(placeholder_);
    } else {
        showEndThatFits();
    }
    const float middle = getContentSize().height / 2;
    label_->setPosition(padding_, middle);
    const float textWidth = empty ? 0 : label_->getContentSize().width;
    caret_->setPosition(padding_ + textWidth + kCaretGap, middle);
}

// A long text (a pasted save code runs to kilobytes) shows only its end, the
// part before the caret that fits the box: drawing the whole line would cost a
// picture as wide as the text at every key.
void TextField::showEndThatFits() {
    const float room = getContentSize().width - padding_ - kCaretGap - kCaretWidth;
    if (room <= 0) {
        label_->setString(text_);
        return;
    }
    // No glyph of a text face is narrower than a fifth of its size.
    const size_t most = size_t(room / std::max(label_->getFontSize() / 5, 1.0f)) + 1;
    size_t shown = std::min(length_, most);
    for (;;) {
        label_->setString(std::string(endOf(text_, shown)));
        const float width = label_->getContentSize().width;
        if (width <= room || shown <= 1) return;
        // Cut in proportion to the overflow, at least one character, so a few tries fit.
        shown = std::min(shown - 1, size_t(float(shown) * room / width));
        shown = std::max<size_t>(shown, 1);
    }
}

void TextField::report(EventType type) {
    if (!onEvent_) return;
    EventCallback callback = onEvent_;
    callback(this, type);
}

}  // namespace engine::ui
