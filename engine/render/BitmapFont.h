// BitmapFont: a font drawn from a picture, in the text ".fnt" format that
// bitmap-font tools export ("info", "common", "page", "char" and "kerning"
// lines) with its PNG pages beside it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class BitmapFont : public Ref {
public:
    struct Glyph {
        Rect rect;  // pixels in the page
        float xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // The font file found through the search paths, loaded once and shared;
    // null (with a message) when it or a page picture cannot be read.
    static RefPtr<BitmapFont> load(std::string_view fntFile);
    // Forgets every loaded font (tests).
    static void clearLoaded();
    // Parses .fnt text; pages are looked up in pageFolder. Null (with the
    // reason in error) when the text has no "common" line, a page picture
    // cannot be read or no glyph is left on a page.
    static RefPtr<BitmapFont> parse(std::string_view text, const std::string& pageFolder,
                                    std::string* error = nullptr);

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    // Null for a character the font does not have.
    const Glyph* glyph(char32_t codepoint) const;
    float kerning(char32_t first, char32_t second) const;
    Texture2D* page(int index) const;
    size_t glyphCount() const { return glyphs_.size(); }

private:
    float lineHeight_ = 0;
    float base_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kernings_;
    std::vector<RefPtr<Texture2D>> pages_;
};

}  // namespace engine
