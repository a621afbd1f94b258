// Numbers in font, sheet and particle files that no integer can hold (1e20,
// -5 for a character, 7e28 for a page): each reader refuses or holds them
// through one checked conversion instead of a cast whose result is undefined.
// The files name themselves and the reason when they are refused.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

namespace kk::testing {
namespace {

using namespace engine;

// Feeds the text readers numbers that lie outside the range of int or of the Unicode codepoints
// and checks what becomes of them. A font drops the damaged line and keeps the rest, a sheet or an
// emitter type outside the known values refuses the whole file, and other integers are held at the
// nearest int limit. The font tests add their lines to a font that is good by itself, so the glyph
// count and one kerning pair tell whether a line was taken. Refusals are checked through the error
// string or through what was written to stderr.
class FontNumbersTest : public RenderTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it makes the scratch folder and the renderer that writePng
        // uses.
        RenderTest::SetUp();
        writePng("page.png", solidImage(64, 64, {255, 255, 255, 255}));
    }
    // A one-glyph font ("A" on page 0) with the extra lines added.
    RefPtr<BitmapFont> fontWith(const std::string& lines, std::string* error = nullptr) {
        // The good lines come first, so the glyph for "A" and its page are already declared when
        // the reader meets a damaged line.
        const std::string text =
            "common lineHeight=20 base=16\npage id=0 file=\"page.png\"\n"
            "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=11 page=0\n" +
            lines;
        // The folder is passed with its slash because the page line names a bare file, page.png,
        // that SetUp wrote there.
        return BitmapFont::parse(text, scratch_.string() + "/", error);
    }
};

TEST_F(FontNumbersTest, NumbersBeyondEveryIntegerAreRefusedLineByLine) {
    struct Case {
        const char* why;
        std::string lines;
        size_t glyphs;
        float kerningAB;
    };
    // One glyph means that just "A" survived, and a kerning of 0 means that no A-B pair was
    // stored. 1114112 is 0x110000, one past the last Unicode codepoint. The last row is the
    // counter-check: with usable lines the same font reaches two glyphs and a kerning of -2, so
    // the zeros above are not what this reader gives for any input.
    const Case cases[] = {
        {"page id 1e20", "page id=1e20 file=\"page.png\"\n", 1, 0},
        {"page id 7e28 after junk", "page \x0e~.\x01 = id=77777777777777777777777777777\n", 1, 0},
        {"char on page 3e10", "char id=66 page=3e10 x=0 y=0 width=4 height=4\n", 1, 0},
        {"char on page -3e10", "char id=66 page=-3e10 x=0 y=0 width=4 height=4\n", 1, 0},
        {"kerning first 1e20", "kerning first=1e20 second=66 amount=2\n", 1, 0},
        {"kerning first -5", "kerning first=-5 second=66 amount=1\n", 1, 0},
        {"kerning second beyond the codepoints", "kerning first=65 second=1114112 amount=3\n", 1,
         0},
        {"a usable second glyph and kerning",
         "char id=66 page=0 x=10 y=0 width=4 height=4\nkerning first=65 second=66 amount=-2\n", 2,
         -2},
    };
    for (const Case& c : cases) {
        RefPtr<BitmapFont> font = fontWith(c.lines);
        ASSERT_NE(font, nullptr) << c.why;
        EXPECT_EQ(font->glyphCount(), c.glyphs) << c.why;
        EXPECT_NE(font->glyph(U'A'), nullptr) << c.why;
        EXPECT_EQ(font->kerning(U'A', U'B'), c.kerningAB) << c.why;
    }
}

TEST_F(FontNumbersTest, TheShortestDamagedLinesAloneGiveNoFontAndAReason) {
    // Here no good lines surround the damage, so nothing is left to build a font from, and the
    // caller must get both a null font and a reason.
    for (const char* text : {"page id=1e20", "char id=65 page=3e10\n", "kerning first=1e20",
                             "kerning first=-5 second=66 amount=1\n"}) {
        std::string error;
        EXPECT_EQ(BitmapFont::parse(text, scratch_.string() + "/", &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(FontNumbersTest, LoadTellsWhichFileAndWhy) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // In the last row the glyph starts at 60 and is 10 wide, so it ends at 70 on a page 64 wide.
    // It is the sole glyph, and dropping it leaves a font with none.
    const Case cases[] = {
        {"info face=x\n", "no \"common\" line"},
        {"common lineHeight=20\npage id=0 file=\"gone.png\"\nchar id=65\n", "\"gone.png\""},
        {"common lineHeight=20\n", "no \"char\" lines"},
        {"common lineHeight=20\npage id=0 file=\"page.png\"\nchar id=65 x=60 width=10 height=1\n",
         "no glyph lies within a page"},
    };
    for (const Case& c : cases) {
        writeText("broken.fnt", c.text);
        // The cases share one file name, so fonts kept by earlier loads are dropped before the new
        // text is read.
        BitmapFont::clearLoaded();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(BitmapFont::load("broken.fnt"), nullptr) << c.text;
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Takes the last line of the output. Starting at size - 2 steps over the closing newline:
        // in "a\nb\n" the search begins at "b", finds the newline at 1 and cuts from 2. With a
        // single line rfind gives npos, and npos + 1 wraps to 0, which keeps the whole text.
        const std::string last = said.substr(said.rfind('\n', said.size() - 2) + 1);
        EXPECT_NE(last.find("broken.fnt"), std::string::npos) << said;
        EXPECT_NE(last.find(c.reason), std::string::npos) << said;
    }
}

std::string plist(const std::string& members) {
    return "<plist version=\"1.0\"><dict>" + members + "</dict></plist>";
}

TEST(PropertyListNumbersTest, IntegersAreTruncatedAndHeldToTheIntRange) {
    struct Case {
        const char* value;
        int asInt;
    };
    // Fractions are cut towards zero, so -7.9 gives -7, and values beyond the range stop at its
    // ends. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal.
    const Case cases[] = {
        {"<real>1e20</real>", 2147483647},
        {"<real>-1e20</real>", -2147483647 - 1},
        {"<real>2147483647.9</real>", 2147483647},
        {"<real>-7.9</real>", -7},
        {"<string>3e10</string>", 2147483647},
        {"<integer>771</integer>", 771},
        {"<real>nan</real>", 0},
        {"<true/>", 1},
    };
    for (const Case& c : cases) {
        auto root = PropertyList::parse(plist(std::string("<key>n</key>") + c.value));
        ASSERT_TRUE(root) << c.value;
        EXPECT_EQ((*root)["n"].asInt(), c.asInt) << c.value;
    }
}

TEST_F(RenderTest, ASheetOfAnUnknownHugeFormatIsRefusedByName) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(solidImage(8, 8, {0, 0, 0, 255}));
    // The first two would become the int limits under the conversion tested above, and 4 is the
    // first number after the known formats 0 to 3.
    for (const char* format : {"<real>1e20</real>", "<real>-1e20</real>", "<integer>4</integer>"}) {
        ::testing::internal::CaptureStderr();
        // The sheet is passed as text together with a texture, so the name in the message can come
        // only from the last argument.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithData(
            plist(std::string("<key>frames</key><dict/><key>metadata</key><dict>"
                              "<key>format</key>") +
                  format + "</dict>"),
            texture, "huge.plist"))
            << format;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("huge.plist"), std::string::npos) << said;
        EXPECT_NE(said.find("unknown format"), std::string::npos) << said;
    }
}

TEST(ParticleNumbersTest, HugeModesAndBlendFactorsAreRefusedOrHeld) {
    struct Case {
        const char* why;
        std::string members;
        bool accepted;
        ParticleSettings::PositionType position;
        int blendSource, blendDestination;
    };
    const std::string some = "<key>maxParticles</key><integer>10</integer>";
    // For a refused row the last three fields are placeholders and are not compared. In the
    // accepted rows 770 and 771 are the blend factors expected where the file names none, and a
    // position type that is out of range falls back to Free.
    const Case cases[] = {
        {"emitter type 1e20", some + "<key>emitterType</key><real>1e20</real>", false, {}, 0, 0},
        {"emitter type -1e20", some + "<key>emitterType</key><real>-1e20</real>", false, {}, 0, 0},
        {"position type 1e20", some + "<key>positionType</key><real>1e20</real>", true,
         ParticleSettings::PositionType::Free, 770, 771},
        {"blend source 1e20", some + "<key>blendFuncSource</key><real>1e20</real>", true,
         ParticleSettings::PositionType::Free, 2147483647, 771},
        {"blend destination -3e10",
         some + "<key>blendFuncDestination</key><real>-3e10</real><key>positionType</key>"
                "<integer>2</integer>",
         true, ParticleSettings::PositionType::Grouped, 770, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        auto root = PropertyList::parse(plist(c.members));
        ASSERT_TRUE(root) << c.why;
        std::string error;
        auto settings = ParticleFile::readSettings(*root, &error);
        ASSERT_EQ(settings.has_value(), c.accepted) << c.why;
        if (!settings) {
            EXPECT_NE(error.find("emitterType"), std::string::npos) << c.why;
            // An accepted row can't get here, since the assertion above has matched the outcome;
            // going on would read an empty optional.
            continue;
        }
        EXPECT_EQ(settings->positionType, c.position) << c.why;
        EXPECT_EQ(settings->blendSource, c.blendSource) << c.why;
        EXPECT_EQ(settings->blendDestination, c.blendDestination) << c.why;
    }
}

}  // namespace
}  // namespace kk::testing
