// The bitmap fonts load through the engine with every glyph their labels write, each cut from
// inside its page and drawing ink when a label shows it.
#include <gtest/gtest.h>

#include <string>

#include "GameResources.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/BitmapLabel.h"

namespace {

// Encodes one code point in one to three bytes: U+00A5 becomes C2 A5, from 0xC0 | 2 and 0x80 |
// 0x25. There is no four-byte form, so the argument must not exceed U+FFFF.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

struct FontCase {
    const char* file;
    std::u32string glyphs;  // every character its labels write
};

class BitmapFontFile : public testing::TestWithParam<FontCase> {};

// The ASSERT checks guard pointers used further down and end this font's case; the EXPECT checks
// let the remaining glyphs be tried.
TEST_P(BitmapFontFile, DrawsEveryGlyphItsLabelsWrite) {
    const auto font = engine::BitmapFont::load(GetParam().file);
    ASSERT_NE(font, nullptr) << GetParam().file;
    EXPECT_GT(font->getLineHeight(), 0);
    for (char32_t c : GetParam().glyphs) {
        const engine::BitmapFont::Glyph* g = font->glyph(c);
        ASSERT_NE(g, nullptr) << GetParam().file << " lacks U+" << std::hex << int(c);
        EXPECT_GT(g->xAdvance, 0);
        const engine::Texture2D* page = font->page(g->page);
        ASSERT_NE(page, nullptr);
        // The far edges may equal the page size, since the rectangle's end lies one past its last
        // pixel.
        EXPECT_LE(g->rect.origin.x + g->rect.size.width, page->getPixelsWide());
        EXPECT_LE(g->rect.origin.y + g->rect.size.height, page->getPixelsHigh());
        // A space has an advance but no ink, so the drawing check would fail on it.
        if (c == U' ') continue;
        auto label = engine::BitmapLabel::create(utf8(c), GetParam().file);
        ASSERT_NE(label, nullptr);
        // The label must lie inside the rendered frame, because ink is counted from the frame's
        // pixels.
        label->setPosition(320, 568);
        EXPECT_GT(content::GameResources::inkedPixels(label.get()), 0u)
            << GetParam().file << " U+" << std::hex << int(c) << " draws nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, BitmapFontFile,
    testing::Values(FontCase{"font/kubi_num.fnt", U"0123456789,mk"},           // head counter
                    FontCase{"font/price_num.fnt", U"0123456789,mk\u00a5de"},  // prices, prestige
                    FontCase{"font/time_num.fnt", U"0123456789:"},             // skill countdown
                    FontCase{"font/count_num.fnt", U"0123456789"}));           // elixir count

}  // namespace
