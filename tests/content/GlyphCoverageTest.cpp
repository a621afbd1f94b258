// Every Chinese or Japanese character written anywhere in the game's code, data files and
// layouts can be drawn with the game's TrueType font. The tree is scanned when the test runs, so
// the test keeps guarding as text is added.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>

#include "ContentFiles.h"
#include "GameResources.h"
#include "Utf8Scan.h"
#include "engine/render/Label.h"

namespace {

bool isGameText(const std::filesystem::path& path) {
    static const std::set<std::string> kExtensions = {".cpp",  ".h",       ".hpp",
                                                      ".json", ".strings", ".csb"};
    return kExtensions.count(path.extension().string()) > 0;
}

TEST(GlyphCoverage, EveryCharacterOfTheGameHasAGlyph) {
    const auto fontPath = content::locate("font/main.ttf");
    ASSERT_TRUE(fontPath);
    // The render device opens fonts through the same library; its start-up is counted.
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(fontPath->c_str(), 24);
    ASSERT_TRUE(font) << TTF_GetError();
    const auto root = content::resourceRoot();
    size_t scanned = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string leaf = it->path().filename().string();
        if (it->is_directory() && (leaf == ".git" || leaf == "build" || leaf == "art")) {
            it.disable_recursion_pending();  // builds and the art's own sources are not game text
            continue;
        }
        if (!it->is_regular_file() || !isGameText(it->path())) continue;
        ++scanned;
        for (char32_t c : content::cjkCharacters(content::readFile(it->path()))) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
                << std::filesystem::relative(it->path(), root) << ": U+" << std::hex << int(c);
        }
    }
    EXPECT_GT(scanned, 0u);
    for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << int(c);
    TTF_CloseFont(font);
    TTF_Quit();
}

// The scan itself: characters found in UTF-8 and UTF-16 text, and nothing taken from ASCII.
TEST(GlyphCoverage, ScanFindsCharactersInEitherEncoding) {
    const std::string utf8 = "msg = \"\xe6\x89\x80\xe9\x9c\x80\"; // ok";  // 所需
    const std::string utf16 = std::string("\xff\xfe\x40\x62\x00\x97", 6);  // BOM 所 需
    const std::set<char32_t> expected = {U'\u6240', U'\u9700'};
    EXPECT_EQ(content::cjkCharacters(utf8), expected);
    EXPECT_EQ(content::cjkCharacters(utf16), expected);
    EXPECT_TRUE(content::cjkCharacters("plain ascii \x80\xff").empty());
}

// Glyphs are not only listed but drawn: a label of the game's own message comes out of the
// engine with ink in it.
TEST(GlyphCoverage, TheFontDrawsChineseText) {
    auto label = engine::Label::createWithTTF("所需首级不足。", "font/main.ttf", 32);
    ASSERT_NE(label, nullptr);
    const engine::Size size = label->getContentSize();
    // seven full-width characters at 32 px
    EXPECT_GE(size.width, 7 * 28);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 500);
    // solid strokes cover a good part of a CJK glyph's box; an empty outline would not
    EXPECT_GT(content::GameResources::inkedPixels(label.get(), {0, 0, 0, 255}),
              size_t(size.width * size.height / 10));
}

}  // namespace
