// Label: a line or box of TrueType text (UTF-8, Simplified Chinese included)
// with a colour, an optional outline, horizontal and vertical alignment,
// fixed dimensions with wrapping, and extra spacing between lines.
//
// The text is rasterised into a texture only when the text or the style
// changes; drawing an unchanged label costs one quad.
#pragma once

#include <memory>
#include <string>

#include "engine/core/DrawContext.h"
#include "engine/core/Node.h"
#include "engine/render/FontFace.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // Larger boxes (a damaged layout's dimensions) are measured but not drawn.
    static constexpr int kMaxTextureSide = 8192;

    // dimensions 0 x 0: the label is as large as its text and wraps only at
    // '\n'; with a width it wraps to it, with a height the text is aligned in
    // it and what falls outside is cut off. Null when the font file is missing.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                       float fontSize, Size dimensions = {},
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(outlineColor_, 0); }
    int getOutlineWidth() const { return outlineWidth_; }
    // Extra pixels between the lines of a wrapped text.
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return lineSpacing_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }
    // Lines of the current text after wrapping.
    size_t getLineCount() const { return lineCount_; }

    // How many times any label has rasterised its text (tests, benchmarks).
    static uint64_t textRenderCount();

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    void render();

    std::shared_ptr<FontFace> font_;
    RefPtr<Texture2D> texture_;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    float lineSpacing_ = 0;
    size_t lineCount_ = 0;
    bool ready_ = false;  // set once creation has applied every setting
};

}  // namespace engine
