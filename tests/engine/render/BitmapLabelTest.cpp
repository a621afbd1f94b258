// Bitmap-font labels: the text .fnt format with a PNG page, glyph placement
// and alignment, and damaged font files.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/BitmapLabel.h"

namespace kk::testing {
namespace {

using namespace engine;

// Glyph "1" is a red 10 x 20 block, "2" a green one; both advance 12.
const char* kFont =
    "info face=\"Test\" size=20 bold=0\n"
    "common lineHeight=24 base=20 scaleW=32 scaleH=32 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=2\n"
    "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=50 x=10 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "kerning first=49 second=50 amount=-2\n";

// Paints the two rectangles that chars 49 and 50 name in kFont, so a glyph cut from the wrong
// place shows up as a wrong colour.
class BitmapLabelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        PixelImage page(32, 32);
        fillRect(page, 0, 0, 10, 20, {255, 0, 0, 255});
        fillRect(page, 10, 0, 10, 20, {0, 255, 0, 255});
        writePng("digits.png", page);
        writeText("digits.fnt", kFont);
    }
};

TEST_F(BitmapLabelTest, PlacesGlyphsWithOffsetsAndKerning) {
    RefPtr<BitmapLabel> label = BitmapLabel::create("12", "digits.fnt");
    ASSERT_NE(label, nullptr);
    // "1" advances 12, kerning pulls "2" back 2: width 22; one line of 24.
    EXPECT_EQ(label->getContentSize(), Size(22, 24));
    // With the anchor at the lower left, the label covers x 50..72 and y 50..74.
    label->setAnchorPoint({0, 0});
    label->setPosition(50, 50);
    renderer_->renderNode(label.get());
    // "1" spans x 51..61, y (from the top 2..22) = design 52..72.
    EXPECT_PRED2(near, renderer_->pixelAt(55, 60), (Color4B{255, 0, 0, 255}));
    // "2" starts at 10 + 1 = 11: x 61..71.
    EXPECT_PRED2(near, renderer_->pixelAt(66, 60), (Color4B{0, 255, 0, 255}));
    // Inside the label (up to 74) but above the glyph, whose top lies at 72 because of yoffset 2.
    EXPECT_PRED2(near, renderer_->pixelAt(55, 73), (Color4B{0, 0, 0, 255}));
}

// Anything kept from the first load that still belonged to the old device would leave the second
// label undrawn. The first label is released before its renderer goes.
TEST_F(BitmapLabelTest, AFontLoadedUnderAnEarlierRendererStillDrawsUnderTheNext) {
    RefPtr<BitmapLabel> first = BitmapLabel::create("1", "digits.fnt");
    ASSERT_TRUE(first);
    first.reset();
    renderer_.reset();  // the device goes, as between two tests or two windows
    renderer_ = std::make_unique<engine::HeadlessRenderer>(kSize, kSize);
    ASSERT_TRUE(renderer_->isReady());

    RefPtr<BitmapLabel> label = BitmapLabel::create("1", "digits.fnt");
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(50, 50);
    renderer_->renderNode(label.get());
    EXPECT_PRED2(near, renderer_->pixelAt(55, 60), (Color4B{255, 0, 0, 255}));
}

TEST_F(BitmapLabelTest, LinesAlignWithinTheWidest) {
    RefPtr<BitmapLabel> label = BitmapLabel::create("111\n1", "digits.fnt", TextHAlignment::RIGHT);
    ASSERT_NE(label, nullptr);
    // The widest line has three advances of 12, and two lines of 24 make 48.
    EXPECT_EQ(label->getContentSize(), Size(36, 48));
    label->setAnchorPoint({0, 0});
    label->setPosition(50, 50);
    renderer_->renderNode(label.get());
    // The second (lower) line's single "1" sits at the right: x 50 + 24 + 1.
    EXPECT_PRED2(near, renderer_->pixelAt(80, 60), (Color4B{255, 0, 0, 255}));
    // Right alignment leaves 36 - 12 = 24 empty units before the lower "1", so x 50..74 stays
    // black there.
    EXPECT_PRED2(near, renderer_->pixelAt(56, 60), (Color4B{0, 0, 0, 255}));
    // Changing the alignment must lay the existing label out again: the "1" now spans x 51..61,
    // which covers the probe at 56.
    label->setAlignment(TextHAlignment::LEFT);
    renderer_->renderNode(label.get());
    EXPECT_PRED2(near, renderer_->pixelAt(56, 60), (Color4B{255, 0, 0, 255}));
}

TEST_F(BitmapLabelTest, UnknownCharactersAreLeftOut) {
    RefPtr<BitmapLabel> label = BitmapLabel::create("1x首2", "digits.fnt");
    ASSERT_NE(label, nullptr);
    // 12 + 12 - 2 = 22: the skipped characters take no width and do not break the kerning between
    // "1" and "2". With the pair broken, the width would be 24.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 22);
}

TEST_F(BitmapLabelTest, DamagedFontsAreRefused) {
    struct Case {
        const char* why;
        std::string text;
        bool usable;
    };
    // A font is refused when it lacks a line height, a loadable page or a single usable glyph, but
    // bad glyphs beside a good one are merely dropped. The glyph outside its page reaches 30 + 10
    // = 40 on a picture 32 wide. In the mixed case, the negative width, the undeclared page 3 and
    // the id 1e99 are dropped, leaving one glyph. The last case also shows that a char line may
    // omit x, y and page.
    const Case cases[] = {
        {"empty", "", false},
        {"no common line", "page id=0 file=\"digits.png\"\nchar id=49 x=0 y=0 width=4 height=4\n",
         false},
        {"no glyphs", "common lineHeight=24\npage id=0 file=\"digits.png\"\n", false},
        {"missing page picture",
         "common lineHeight=24\npage id=0 file=\"nope.png\"\nchar id=49 width=4 height=4\n", false},
        {"page id out of range",
         "common lineHeight=24\npage id=99999 file=\"digits.png\"\nchar id=49 width=4 height=4\n",
         false},
        {"glyph outside its page",
         "common lineHeight=24\npage id=0 file=\"digits.png\"\nchar id=49 x=30 y=30 width=10 "
         "height=10\n",
         false},
        {"one good glyph among bad",
         "common lineHeight=24\npage id=0 file=\"digits.png\"\nchar id=49 x=0 y=0 width=4 "
         "height=4\n"
         "char id=50 x=0 y=0 width=-4 height=4\nchar id=51 page=3 width=4 height=4\nchar id=1e99\n",
         true},
        {"unterminated quote: the rest of the line is the value",
         "common lineHeight=24\npage id=0 file=\"digits.png\nchar id=49 width=4 height=4\n", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, so none can be answered by a font loaded earlier under the
        // same name.
        std::string name = "bad" + std::to_string(n++) + ".fnt";
        writeText(name, c.text);
        RefPtr<BitmapFont> font = BitmapFont::load(name);
        EXPECT_EQ(font != nullptr, c.usable) << c.why;
        if (font) {
            // Both usable cases must end with exactly one glyph: the good one among the bad, and
            // the one after the unterminated quote.
            EXPECT_EQ(font->glyphCount(), 1u) << c.why;
        }
    }
    // A missing font file gives a null label, not an empty one.
    EXPECT_EQ(BitmapLabel::create("1", "missing.fnt"), nullptr);
}

}  // namespace
}  // namespace kk::testing
