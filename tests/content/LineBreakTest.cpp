// Every Chinese text the game ships (the data files, the layouts, the string tables and the texts
// written in the game's code), laid out by the engine's text layout with the game's font at every
// width from a short line to the whole text: no line starts with closing punctuation, none ends
// with an opening bracket, and no name of a boss, an artifact or a fighter is parted. The texts
// write Chinese punctuation full-width, and the font draws the full-width ？ and ！ in the middle
// of their square, not pressed against the character before.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "GameResources.h"
#include "Utf8Scan.h"
#include "engine/render/TextLayout.h"
#include "game/ui/ProperNames.h"

namespace {

using engine::TextLayout;

struct ShippedText {
    std::string where;
    std::string text;
};

bool hasCjk(const std::string& text) {
    for (char32_t c : TextLayout::codepoints(text))
        if (content::isCjk(c)) return true;
    return false;
}

void jsonStrings(const nlohmann::json& value, const std::string& where,
                 std::vector<ShippedText>& out) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (hasCjk(text)) out.push_back({where, text});
    } else if (value.is_structured()) {
        for (const auto& item : value) jsonStrings(item, where, out);
    }
}

// The texts of the string literals of C++ source or a string table, with their escapes undone;
// comments are passed over.
void literalStrings(const std::string& source, const std::string& where,
                    std::vector<ShippedText>& out) {
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) return;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) return;
            ++i;
        } else if (source[i] == '\'') {
            // a character literal, such as '"'
            i = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2));
            if (i == std::string::npos) return;
        } else if (source[i] == '"') {
            std::string text;
            for (++i; i < source.size() && source[i] != '"' && source[i] != '\n'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    ++i;
                    text += source[i] == 'n' ? '\n' : source[i];
                } else {
                    text += source[i];
                }
            }
            if (hasCjk(text)) out.push_back({where, text});
        }
    }
}

std::vector<ShippedText> shippedTexts() {
    namespace fs = std::filesystem;
    std::vector<ShippedText> texts;
    const fs::path root = content::resourceRoot();
    for (const char* folder : {"res", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            const std::string where = fs::relative(entry.path(), root).string();
            const std::string bytes = content::readFile(entry.path());
            if (ext == ".json" || ext == ".csb") {
                const auto json = nlohmann::json::parse(bytes, nullptr, false);
                if (!json.is_discarded()) jsonStrings(json, where, texts);
            } else if (ext == ".strings" || ext == ".cpp" || ext == ".h") {
                literalStrings(bytes, where, texts);
            }
        }
    }
    return texts;
}

class LineBreaks : public testing::Test {
protected:
    static constexpr int kFontSize = 24;

    static void SetUpTestSuite() {
        const auto path = content::locate("font/main.ttf");
        ASSERT_TRUE(path);
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(path->c_str(), kFontSize);
        ASSERT_TRUE(font_) << TTF_GetError();
        names_ = ProperNames::read();
        TextLayout::keepWhole(names_);
    }
    static void TearDownTestSuite() {
        TextLayout::keepWhole({});
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }

    static int measure(std::string_view run) {
        int width = 0, height = 0;
        TTF_SizeUTF8(font_, std::string(run).c_str(), &width, &height);
        return width;
    }

    // What is wrong with the lines of one paragraph: the first fault, or nothing.
    static std::string fault(const std::string& paragraph, const std::vector<std::string>& lines) {
        size_t at = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.empty()) continue;
            const std::u32string cps = TextLayout::codepoints(line);
            if (i > 0 && TextLayout::closesText(cps.front())) return "line starts with punctuation";
            if (i + 1 < lines.size() && TextLayout::opensText(cps.back()))
                return "line ends with an opening bracket";
            const size_t start = paragraph.find(line, at);
            if (start == std::string::npos) return "a line is not the paragraph's own text";
            const size_t end = start + line.size();
            at = end;
            if (i + 1 == lines.size()) break;
            // The break after this line must not fall inside a name.
            for (const std::string& name : names_)
                for (size_t n = paragraph.find(name); n != std::string::npos;
                     n = paragraph.find(name, n + 1))
                    if (n < end && end < n + name.size()) return "\"" + name + "\" is parted";
        }
        return {};
    }

    static inline TTF_Font* font_ = nullptr;
    static inline std::vector<std::string> names_;
};

TEST_F(LineBreaks, EveryShippedTextBreaksOnlyWhereChineseMay) {
    const auto texts = shippedTexts();
    ASSERT_GT(texts.size(), 200u);
    // From the longest piece that cannot break (a name with its punctuation) to the whole text.
    constexpr int kNarrowest = 10 * kFontSize;
    for (const ShippedText& shipped : texts) {
        size_t start = 0;
        while (start <= shipped.text.size()) {
            size_t end = shipped.text.find('\n', start);
            if (end == std::string::npos) end = shipped.text.size();
            const std::string paragraph = shipped.text.substr(start, end - start);
            start = end + 1;
            const int whole = measure(paragraph);
            for (int width = kNarrowest; width < whole; width += 3) {
                const auto lines = TextLayout::wrap(paragraph, width, measure);
                const std::string problem = fault(paragraph, lines);
                if (!problem.empty()) {
                    ADD_FAILURE() << shipped.where << ": \"" << paragraph << "\" at " << width
                                  << " px: " << problem;
                    break;
                }
            }
        }
    }
}

// Chinese text keeps Chinese punctuation: an ASCII mark right after a Chinese character is a
// typing slip that draws narrow and low.
TEST_F(LineBreaks, ChineseTextUsesFullWidthPunctuation) {
    static const std::u32string kAscii = U"?!,:;";
    for (const ShippedText& shipped : shippedTexts()) {
        const std::u32string cps = TextLayout::codepoints(shipped.text);
        for (size_t i = 1; i < cps.size(); ++i)
            if (kAscii.find(cps[i]) != std::u32string::npos && content::isCjk(cps[i - 1]))
                ADD_FAILURE() << shipped.where << ": \"" << shipped.text
                              << "\" has an ASCII mark after a Chinese character";
    }
}

TEST_F(LineBreaks, FullWidthQuestionAndExclamationMarksSitInTheMiddleOfTheirSquare) {
    for (char32_t mark : {U'？', U'！'}) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        ASSERT_EQ(TTF_GlyphMetrics32(font_, mark, &minX, &maxX, &minY, &maxY, &advance), 0);
        EXPECT_EQ(advance, kFontSize);
        // The ink's middle within a tenth of the square of its middle.
        EXPECT_NEAR((minX + maxX) / 2.0, advance / 2.0, kFontSize / 10.0) << int(mark);
    }
}

// The layout's own rules on made-up text.
TEST_F(LineBreaks, PunctuationAndNamesStayWithTheirNeighbours) {
    struct Case {
        std::string text;
        int width;  // in full-width characters
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"可以吗？", 3, {"可以", "吗？"}},
        {"好了。走吧", 3, {"好了。", "走吧"}},
        {"他说「走」", 3, {"他说", "「走」"}},
        {"野武士头领 赤鬼丸", 8, {"野武士头领", "赤鬼丸"}},
        {"击败了赤鬼丸。", 5, {"击败了", "赤鬼丸。"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::wrap(c.text, c.width * kFontSize, measure), c.lines) << c.text;
}

}  // namespace
