// TextField: a one-line box the player types into. A tap on it takes the
// keyboard focus (the host then shows its keyboard); typed text is added at
// the end behind a blinking caret, backspace takes the last character away,
// enter hands the text on, cancel only lets the focus go. Characters are whole UTF-8 code points:
// the length cap counts them, backspace never cuts one in half, and control characters and broken
// byte sequences from the keyboard are left out. While the text is empty the placeholder shows in
// its own colour. A text longer than the box shows its end, behind which the caret stands.
//
// The focus ends when another field takes it, on detachWithIME, on enter, or
// when the field leaves the running scene.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD, SUBMIT };
    using EventCallback = std::function<void(TextField* sender, EventType type)>;

    static constexpr float kCaretBlinkSeconds = 0.5f;

    // A box of the given size; the text starts at its left edge, centred in height.
    static RefPtr<TextField> create(Size box, const std::string& placeholder,
                                    const std::string& fontFile, float fontSize);

    // Replaces the text (kept to the cap and cleaned as typed text is).
    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    // The text's length in characters.
    size_t getLength() const { return length_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    // The most characters the field holds; 0: no cap.
    void setMaxLength(size_t characters);
    size_t getMaxLength() const { return maxLength_; }
    void setTextColor(Color4B color);
    void setPlaceHolderColor(Color4B color);
    // Where the text starts from the left edge of the box.
    void setPadding(float padding);

    // Takes the keyboard focus (only while in the running scene).
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return focus_ != 0; }

    // What typing does, also callable directly. Adds what fits under the cap.
    void insertText(std::string_view utf8);
    void deleteBackward();

    void addEventListener(EventCallback callback) { onEvent_ = std::move(callback); }

    // The shown label (the text, or the placeholder while it is empty).
    Text* getLabel() const { return label_.get(); }
    // The caret: shown only while the field has the focus (and blinks then).
    Node* getCaret() const { return caret_.get(); }

    void onExit() override;
    void setContentSize(Size size) override;

protected:
    void onTouchEnded(Touch* touch, bool cancelledByHost) override;

private:
    void edited(EditKey key);
    void focusLost();
    void refresh();
    void showEndThatFits();
    void report(EventType type);

    RefPtr<Text> label_;
    RefPtr<Panel> caret_;
    EventCallback onEvent_;
    std::string text_;
    size_t length_ = 0;
    std::string placeholder_;
    size_t maxLength_ = 0;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{160, 160, 160, 255};
    float padding_ = 12;
    ListenerId focus_ = 0;
};

}  // namespace engine::ui
