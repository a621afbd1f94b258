// BitmapLabel: text drawn glyph by glyph from a bitmap font's pages, for
// the score-like numbers and titles. Lines break at '\n' and are aligned
// left, centred or right within the widest line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/DrawContext.h"
#include "engine/core/Node.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Label.h"

namespace engine {

class BitmapLabel : public Node {
public:
    // Null when the font cannot be loaded.
    static RefPtr<BitmapLabel> create(const std::string& text, const std::string& fntFile,
                                      TextHAlignment hAlign = TextHAlignment::LEFT);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment hAlign);
    BitmapFont* getFont() const { return font_.get(); }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    struct PlacedGlyph {
        Rect nodeRect;
        Rect pageRect;
        Texture2D* page = nullptr;
    };
    void layout();

    RefPtr<BitmapFont> font_;
    std::string text_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace engine
