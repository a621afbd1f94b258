#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

namespace {

uint64_t renders = 0;

// Copies a line's pixels onto the canvas at (x, y), clipped to the canvas.
void blit(const PixelImage& line, PixelImage& canvas, int x, int y) {
    for (int row = 0; row < line.height; ++row) {
        int cy = y + row;
        if (cy < 0 || cy >= canvas.height) continue;
        for (int col = 0; col < line.width; ++col) {
            int cx = x + col;
            if (cx < 0 || cx >= canvas.width) continue;
            const uint8_t* src = line.pixel(col, row);
            if (src[3] == 0) continue;
            uint8_t* dst = canvas.pixel(cx, cy);
            // Lines never overlap unless the spacing is negative; keep the stronger ink.
            if (src[3] >= dst[3]) std::copy(src, src + 4, dst);
        }
    }
}

}  // namespace

uint64_t Label::textRenderCount() { return renders; }

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                   float fontSize, Size dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign) {
    if (!FileUtils::instance().isFileExist(fontFile)) {
        std::fprintf(stderr, "Label: font \"%s\" not found\n", fontFile.c_str());
        return nullptr;
    }
    RefPtr<Label> label = makeRef<Label>();
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->font_ = FontCache::getInstance()->getFont(fontFile, int(std::lround(fontSize)));
    label->text_ = text;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->ready_ = true;
    label->render();
    return label;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setTextColor(Color4B color) {
    if (color == textColor_) return;
    textColor_ = color;
    render();
}

void Label::enableOutline(Color4B color, int width) {
    width = std::max(width, 0);
    if (color == outlineColor_ && width == outlineWidth_) return;
    outlineColor_ = color;
    outlineWidth_ = width;
    render();
}

void Label::setLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    render();
}

void Label::setDimensions(float width, float height) {
    Size size(std::max(width, 0.0f), std::max(height, 0.0f));
    if (size == dimensions_) return;
    dimensions_ = size;
    render();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == hAlign_ && vAlign == vAlign_) return;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    render();
}

void Label::render() {
    if (!ready_) return;
    texture_.reset();
    lineCount_ = 0;
    if (!font_) {
        // No device to rasterise with (logic tests): keep the box the layout asked for.
        setContentSize(dimensions_);
        return;
    }
    ++renders;
    const int outline = outlineWidth_;
    const int boxWidth = int(std::lround(dimensions_.width));
    const int boxHeight = int(std::lround(dimensions_.height));
    FontFace& font = *font_;
    auto measure = [&](std::string_view run) { return font.measureWidth(run) + 2 * outline; };
    std::vector<std::string> lines = TextLayout::wrap(text_, boxWidth, measure);
    // No label asks for more than a texture holds: a text given no width that
    // runs wider wraps at a texture's width, and lines below the tallest
    // texture are left out. (A box's own height only clips what it draws, as
    // it always has: a second line a little taller than its box still shows.)
    if (boxWidth <= 0 && std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return measure(line) > kMaxTextureSide;
        }))
        lines = TextLayout::wrap(text_, kMaxTextureSide, measure);
    const int linePitch = font.lineHeight() + int(std::lround(lineSpacing_));
    const size_t mostLines = size_t(std::max(
        1, (kMaxTextureSide - font.lineHeight() - 2 * outline) / std::max(linePitch, 1) + 1));
    if (lines.size() > mostLines) lines.resize(mostLines);
    lineCount_ = lines.size();

    std::vector<std::optional<PixelImage>> images;
    int widest = 0;
    for (const std::string& line : lines) {
        images.push_back(line.empty() ? std::nullopt
                                      : font.renderLine(line, textColor_, outline, outlineColor_));
        if (images.back()) widest = std::max(widest, images.back()->width);
    }
    const int pitch = font.lineHeight() + int(std::lround(lineSpacing_));
    const int blockHeight = int(lines.size() - 1) * pitch + font.lineHeight() + 2 * outline;
    const int width = boxWidth > 0 ? boxWidth : widest;
    const int height = boxHeight > 0 ? boxHeight : blockHeight;
    setContentSize(Size(float(width), float(height)));
    if (width <= 0 || height <= 0 || widest == 0) return;
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        std::fprintf(stderr, "Label: %d x %d pixels of text is more than a texture holds\n", width,
                     height);
        return;
    }

    PixelImage canvas(width, height);
    int top = 0;
    if (vAlign_ == TextVAlignment::CENTER) top = (height - blockHeight) / 2;
    if (vAlign_ == TextVAlignment::BOTTOM) top = height - blockHeight;
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        int left = 0;
        if (hAlign_ == TextHAlignment::CENTER) left = (width - images[i]->width) / 2;
        if (hAlign_ == TextHAlignment::RIGHT) left = width - images[i]->width;
        blit(*images[i], canvas, left, top + int(i) * pitch);
    }
    texture_ = Texture2D::createWithImage(canvas);
}

void Label::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    Size size = texture_->getContentSize();
    TexturedQuad quad;
    quad.nodeRect = Rect(0, 0, size.width, size.height);
    quad.textureRect = quad.nodeRect;
    Color3B c = getDisplayedColor();
    Vertex2D vertices[4];
    quad.build(vertices, nodeToWorld, *texture_, {c.r, c.g, c.b, getDisplayedOpacity()});
    context.drawQuad(texture_.get(), vertices, BlendMode::Alpha);
}

}  // namespace engine
