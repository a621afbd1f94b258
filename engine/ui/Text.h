// Text: a TrueType text widget. It keeps its text and style even when its
// font cannot be opened (the text then draws nothing), so code that reads
// the text back sees what it wrote. Without a text area it is as large as its
// text; with one, the text wraps and aligns inside the area. A text given a
// largest width shrinks to it rather than run past its box.
#pragma once

#include <string>

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static RefPtr<Text> create();
    static RefPtr<Text> create(const std::string& text, const std::string& fontFile,
                               float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(outlineColor_, 0); }
    void setTextHorizontalAlignment(TextHAlignment align);
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment align);
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }
    // 0 x 0: as large as the text.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return area_; }
    void setLineSpacing(float spacing);
    // A one-line text wider than this is drawn smaller to fit; 0: no limit.
    void setMaxWidth(float width);
    float getMaxWidth() const { return maxWidth_; }

    // The label that draws the text; null while the font is missing.
    Label* getLabel() const { return label_.get(); }

private:
    void rebuildLabel();
    void fitToLabel();

    RefPtr<Label> label_;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 20;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size area_;
    float lineSpacing_ = 0;
    float maxWidth_ = 0;
};

}  // namespace engine::ui
