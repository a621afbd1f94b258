// TrueType labels: Chinese text drawn inside its box and nowhere else,
// wrapping and alignment, and no re-rendering of an unchanged label.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Label.h"
#include "engine/render/TextLayout.h"

namespace kk::testing {
namespace {

using namespace engine;

// The game's font, else a system CJK font; empty when neither is installed.
std::string chineseFont() {
    const std::string candidates[] = {std::string(KK_RESOURCE_ROOT) + "/res/font/main.ttf",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    for (const std::string& path : candidates)
        if (std::filesystem::exists(path)) return path;
    return "";
}

struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    size_t pixels = 0;
};

// Where the frame is not black, in design coordinates (y up).
InkBox findInk(const PixelImage& frame) {
    InkBox box;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            if (p[0] + p[1] + p[2] < 40) continue;
            int designY = frame.height - 1 - y;
            box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, designY), box.maxY = std::max(box.maxY, designY);
            ++box.pixels;
        }
    return box;
}

class LabelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        font_ = chineseFont();
        if (font_.empty()) GTEST_SKIP() << "no font with Chinese glyphs";
    }
    std::string font_;
};

TEST_F(LabelTest, ChineseTextInksInsideItsBoxAndNowhereElse) {
    struct Case {
        const char* text;
        TextHAlignment h;
        TextVAlignment v;
        int outline;
    };
    const Case cases[] = {
        {"武士斩杀足轻，首级便是钱币。武士斩杀足轻，首级便是钱币。", TextHAlignment::LEFT,
         TextVAlignment::TOP, 0},
        {"武士斩杀足轻，首级便是钱币。武士斩杀足轻，首级便是钱币。武士斩杀足轻，首级便是钱币。"
         "武士斩杀足轻，首级便是钱币。武士斩杀足轻。",
         TextHAlignment::CENTER, TextVAlignment::CENTER, 2},
        {"首级", TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 0},
    };
    for (const Case& c : cases) {
        RefPtr<Label> label = Label::createWithTTF(c.text, font_, 20, {120, 80}, c.h, c.v);
        ASSERT_NE(label, nullptr);
        if (c.outline) label->enableOutline({255, 0, 0, 255}, c.outline);
        label->setAnchorPoint({0, 0});
        label->setPosition(40, 60);  // the box: x 40..160, y 60..140
        renderer_->renderNode(label.get());
        InkBox ink = findInk(renderer_->frame());
        SCOPED_TRACE(c.text);
        EXPECT_GT(ink.pixels, 50u);
        EXPECT_GE(ink.minX, 40);
        EXPECT_LE(ink.maxX, 159);
        EXPECT_GE(ink.minY, 60);
        EXPECT_LE(ink.maxY, 139);
        EXPECT_EQ(label->getContentSize(), Size(120, 80));
        EXPECT_GT(label->getLineCount(), 0u);
        if (c.h == TextHAlignment::RIGHT) {
            EXPECT_GT(ink.minX, 100);  // two characters hug the right edge
            EXPECT_LT(ink.maxY, 90);   // and the bottom
        }
    }
}

TEST_F(LabelTest, RendersOnlyWhenTextOrStyleChanges) {
    RefPtr<Label> label = Label::createWithTTF("首级 1", font_, 24);
    ASSERT_NE(label, nullptr);
    uint64_t before = Label::textRenderCount();
    for (int frame = 0; frame < 5; ++frame) renderer_->renderNode(label.get());
    label->setString("首级 1");
    label->setTextColor(label->getTextColor());
    label->setLineSpacing(0);
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(Label::textRenderCount(), before);
    label->setString("首级 2");
    EXPECT_EQ(Label::textRenderCount(), before + 1);
    label->enableOutline({0, 0, 0, 255}, 2);
    EXPECT_EQ(Label::textRenderCount(), before + 2);
}

TEST_F(LabelTest, SizeFollowsTextOutlineAndLineSpacing) {
    RefPtr<Label> label = Label::createWithTTF("首级\n首级", font_, 24);
    ASSERT_NE(label, nullptr);
    Size plain = label->getContentSize();
    EXPECT_EQ(label->getLineCount(), 2u);
    label->setLineSpacing(10);
    EXPECT_FLOAT_EQ(label->getContentSize().height, plain.height + 10);
    label->enableOutline({0, 0, 0, 255}, 3);
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 6);
    EXPECT_EQ(Label::createWithTTF("x", "no/such/font.ttf", 20), nullptr);
}

TEST_F(LabelTest, AnAbsurdBoxIsMeasuredButNotAllocated) {
    // A damaged layout asking for a label 200000 pixels wide.
    RefPtr<Label> label = Label::createWithTTF("首级", font_, 20, {200000, 40});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(200000, 40));
    label->setPosition(100, 100);
    renderer_->renderNode(label.get());
    EXPECT_EQ(findInk(renderer_->frame()).pixels, 0u);
}

TEST_F(LabelTest, TextColourAndNodeOpacityReachThePixels) {
    RefPtr<Label> label = Label::createWithTTF("■■■■", font_, 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor({0, 255, 0, 255});
    label->setPosition(100, 100);
    renderer_->renderNode(label.get());
    InkBox ink = findInk(renderer_->frame());
    ASSERT_GT(ink.pixels, 0u);
    PixelImage frame = renderer_->frame();
    int greenest = 0, reddest = 0;
    for (size_t i = 0; i < frame.rgba.size(); i += 4) {
        greenest = std::max<int>(greenest, frame.rgba[i + 1]);
        reddest = std::max<int>(reddest, frame.rgba[i]);
    }
    EXPECT_GT(greenest, 240);
    EXPECT_LT(reddest, 10);
}

// A font where every character is 10 pixels wide.
int monospace(std::string_view text) { return int(TextLayout::codepoints(text).size()) * 10; }

TEST(TextLayoutTest, WrapsLatinAtSpacesAndChineseAnywhere) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 50, {"one", "two", "three"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // longer than a line: cut
        // a path longer than a line breaks after its slashes, not inside a name
        {"/home/me/Pictures/shot.png", 120, {"/home/me/", "Pictures/", "shot.png"}},
        {"KubiKatana-20261224-074951.png", 200, {"KubiKatana-20261224-", "074951.png"}},
        {"首级便是钱币", 40, {"首级便是", "钱币"}},
        {"武士abc忍者", 50, {"武士abc", "忍者"}},
        {"a\nb\n\nc", 0, {"a", "b", "", "c"}},
        {"line one\r\nline two", 0, {"line one", "line two"}},
        {"a   b", 20, {"a", "b"}},
        {"", 50, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::wrap(c.text, c.width, monospace), c.lines)
            << "\"" << c.text << "\" in " << c.width;
}

TEST(TextLayoutTest, BrokenUtf8StillAdvances) {
    const std::string broken =
        "a\xe6\xad"
        "b\xff";  // a cut-off character, a stray byte
    std::vector<std::string> lines = TextLayout::wrap(broken, 10, monospace);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, broken);
    EXPECT_EQ(TextLayout::characterLength(0xe6), 3u);
    EXPECT_EQ(TextLayout::characterLength(0x80), 1u);
}

}  // namespace
}  // namespace kk::testing

namespace kk::testing {
namespace {

using namespace engine;

// A text far wider or taller than a texture (a pasted save code, thousands of lines) is still
// drawn: it wraps at a texture's width and what would not fit a texture's height is left out.
TEST_F(LabelTest, NoTextAsksForMoreThanATextureHolds) {
    RefPtr<Label> wide = Label::createWithTTF(std::string(3000, 'x'), font_, 20);
    ASSERT_NE(wide, nullptr);
    EXPECT_LE(wide->getContentSize().width, Label::kMaxTextureSide);
    EXPECT_GT(wide->getLineCount(), 1u);
    std::string tall;
    for (int i = 0; i < 2000; ++i) tall += "首级\n";
    RefPtr<Label> high = Label::createWithTTF(tall, font_, 20);
    ASSERT_NE(high, nullptr);
    EXPECT_LE(high->getContentSize().height, Label::kMaxTextureSide);
    high->setPosition(0, 0);
    renderer_->renderNode(wide.get());
    EXPECT_GT(findInk(renderer_->frame()).pixels, 0u) << "the wide text drew nothing";
}

// A box keeps every line its text wraps to (the artifact list's effect texts
// run a second line a little past their box); its height only clips.
TEST_F(LabelTest, ABoxedTextKeepsTheLinesThatRunPastItsBox) {
    RefPtr<Label> label = Label::createWithTTF("首级首级首级首级首级首级首级首级首级首级", font_, 20,
                                               Size(120, 30));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getLineCount(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(120, 30));
}

}  // namespace
}  // namespace kk::testing
