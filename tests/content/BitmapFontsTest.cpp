// The bitmap fonts carry the glyphs their labels write, each drawn inside its page.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ContentFiles.h"

namespace {

struct Glyph {
    int x = 0, y = 0, width = 0, height = 0, xadvance = 0;
};

struct BitmapFont {
    int scaleW = 0, scaleH = 0, lineHeight = 0, pages = 0;
    std::string pageFile;
    std::map<int, Glyph> glyphs;
};

// Reads "key=value" pairs of one line of the text format.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    in >> word;
    while (in >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) continue;
        std::string value = word.substr(eq + 1);
        if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
        out[word.substr(0, eq)] = value;
    }
    return out;
}

BitmapFont readFont(const std::string& text) {
    BitmapFont font;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto f = fields(line);
        if (line.rfind("common ", 0) == 0) {
            font.scaleW = std::stoi(f["scaleW"]);
            font.scaleH = std::stoi(f["scaleH"]);
            font.lineHeight = std::stoi(f["lineHeight"]);
            font.pages = std::stoi(f["pages"]);
        } else if (line.rfind("page ", 0) == 0) {
            font.pageFile = f["file"];
        } else if (line.rfind("char ", 0) == 0) {
            font.glyphs[std::stoi(f["id"])] = {std::stoi(f["x"]), std::stoi(f["y"]),
                                               std::stoi(f["width"]), std::stoi(f["height"]),
                                               std::stoi(f["xadvance"])};
        }
    }
    return font;
}

bool hasInk(SDL_Surface* page, const Glyph& g) {
    const auto* pixels = static_cast<const Uint8*>(page->pixels);
    for (int y = g.y; y < g.y + g.height; ++y) {
        for (int x = g.x; x < g.x + g.width; ++x) {
            if (pixels[y * page->pitch + x * 4 + 3] > 0) return true;
        }
    }
    return false;
}

struct FontCase {
    const char* file;
    std::u32string glyphs;  // every character its labels write
};

class BitmapFontFile : public testing::TestWithParam<FontCase> {};

TEST_P(BitmapFontFile, DrawsEveryGlyphItsLabelsWrite) {
    const auto path = content::locate(GetParam().file);
    ASSERT_TRUE(path) << GetParam().file;
    const BitmapFont font = readFont(content::readFile(*path));
    ASSERT_EQ(font.pages, 1);
    ASSERT_GT(font.lineHeight, 0);
    const auto pagePath = path->parent_path() / font.pageFile;
    SDL_Surface* raw = IMG_Load(pagePath.c_str());
    ASSERT_TRUE(raw) << pagePath << ": " << IMG_GetError();
    SDL_Surface* page = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->w, font.scaleW);
    EXPECT_EQ(page->h, font.scaleH);
    for (char32_t c : GetParam().glyphs) {
        const auto it = font.glyphs.find(static_cast<int>(c));
        ASSERT_NE(it, font.glyphs.end()) << GetParam().file << " lacks U+" << std::hex << int(c);
        const Glyph& g = it->second;
        EXPECT_GT(g.xadvance, 0);
        ASSERT_LE(g.x + g.width, page->w);
        ASSERT_LE(g.y + g.height, page->h);
        if (c != U' ') {
            EXPECT_TRUE(hasInk(page, g)) << GetParam().file << " U+" << std::hex << int(c);
        }
    }
    SDL_FreeSurface(page);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, BitmapFontFile,
    testing::Values(FontCase{"font/kubi_num.fnt", U"0123456789,mk"},           // head counter
                    FontCase{"font/price_num.fnt", U"0123456789,mk\u00a5de"},  // prices, prestige
                    FontCase{"font/time_num.fnt", U"0123456789:"},             // skill countdown
                    FontCase{"font/count_num.fnt", U"0123456789"}));           // elixir count

}  // namespace
