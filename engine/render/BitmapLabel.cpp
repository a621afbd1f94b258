#include "engine/render/BitmapLabel.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

RefPtr<BitmapLabel> BitmapLabel::create(const std::string& text, const std::string& fntFile,
                                        TextHAlignment hAlign) {
    RefPtr<BitmapFont> font = BitmapFont::load(fntFile);
    if (!font) return nullptr;
    RefPtr<BitmapLabel> label = makeRef<BitmapLabel>();
    label->font_ = std::move(font);
    label->text_ = text;
    label->hAlign_ = hAlign;
    label->layout();
    return label;
}

bool BitmapLabel::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void BitmapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void BitmapLabel::setAlignment(TextHAlignment hAlign) {
    if (hAlign == hAlign_) return;
    hAlign_ = hAlign;
    layout();
}

void BitmapLabel::layout() {
    glyphs_.clear();
    std::u32string text = TextLayout::codepoints(text_);
    const float lineHeight = font_->getLineHeight();
    struct Line {
        size_t first = 0;
        float width = 0;
    };
    std::vector<Line> lines(1);
    float pen = 0;
    char32_t previous = 0;
    // First pass in top-down coordinates: x from the line start, y from the top.
    for (char32_t c : text) {
        if (c == '\n') {
            lines.back().width = pen;
            lines.push_back({glyphs_.size(), 0});
            pen = 0;
            previous = 0;
            continue;
        }
        const BitmapFont::Glyph* glyph = font_->glyph(c);
        if (!glyph) continue;
        if (previous) pen += font_->kerning(previous, c);
        float top = float(lines.size() - 1) * lineHeight + glyph->yOffset;
        glyphs_.push_back(
            {Rect(pen + glyph->xOffset, top, glyph->rect.size.width, glyph->rect.size.height),
             glyph->rect, font_->page(glyph->page)});
        pen += glyph->xAdvance;
        previous = c;
    }
    lines.back().width = pen;
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float height = float(lines.size()) * lineHeight;
    setContentSize(Size(widest, height));
    for (size_t l = 0; l < lines.size(); ++l) {
        size_t end = l + 1 < lines.size() ? lines[l + 1].first : glyphs_.size();
        float shift = 0;
        if (hAlign_ == TextHAlignment::CENTER) shift = (widest - lines[l].width) / 2;
        if (hAlign_ == TextHAlignment::RIGHT) shift = widest - lines[l].width;
        for (size_t g = lines[l].first; g < end; ++g) {
            Rect& r = glyphs_[g].nodeRect;
            r.origin.x += shift;
            r.origin.y = height - r.origin.y - r.size.height;  // to y up
        }
    }
}

void BitmapLabel::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    Color3B c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    Vertex2D vertices[4];
    for (const PlacedGlyph& glyph : glyphs_) {
        if (!glyph.page || glyph.nodeRect.size.width <= 0 || glyph.nodeRect.size.height <= 0)
            continue;
        TexturedQuad quad;
        quad.nodeRect = glyph.nodeRect;
        quad.textureRect = glyph.pageRect;
        quad.build(vertices, nodeToWorld, *glyph.page, color);
        context.drawQuad(glyph.page, vertices, BlendMode::Alpha);
    }
}

}  // namespace engine
