// Sprite sheets: the packers' property-list formats, frames stored rotated
// and trimmed, and sheets that are damaged in every way we could think of.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/PropertyList.h"
#include "engine/render/Sprite.h"

namespace kk::testing {
namespace {

using namespace engine;

// Builds sprite sheets as property-list text, writes them into the scratch folder and loads them
// through the sprite frame cache, then asks the cache for frames by name. The helpers nest: one
// wraps a body in the plist element, the other puts a frames dictionary and its metadata into that
// body. Damage to a single frame costs that frame, while damage to the sheet's structure or a
// texture that cannot be found refuses the whole sheet. The cache is shared state, so loops over
// cases destroy it first to keep one case's frames from answering for the next. The last test
// reads values from a property list without any sheet.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>";
}

// The defaults fit the picture that SheetTest writes, so most tests pass just the frames. The
// texture name goes into the metadata and is looked up when the sheet is loaded.
std::string sheet(const std::string& frames, int format = 2,
                  const std::string& texture = "sheet.png") {
    return plist("<dict><key>frames</key><dict>" + frames +
                 "</dict><key>metadata</key><dict><key>format</key><integer>" +
                 std::to_string(format) + "</integer><key>textureFileName</key><string>" + texture +
                 "</string></dict></dict>");
}

// The frame's size is given upright, 20 by 30. As it is stored rotated, it takes up 30 by 20 in
// the texture: x 2 to 32 and y 4 to 24.
const char* kFormat2Frame =
    "<key>hero.png</key><dict>"
    "<key>frame</key><string>{{2,4},{20,30}}</string>"
    "<key>offset</key><string>{1,-2}</string>"
    "<key>rotated</key><true/>"
    "<key>sourceColorRect</key><string>{{3,0},{20,30}}</string>"
    "<key>sourceSize</key><string>{24,34}</string></dict>";

class SheetTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePng("sheet.png", solidImage(64, 64, {255, 0, 0, 255}));
    }
    // Asks for the instance on each call, so it stays usable after a test has destroyed the cache.
    SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }
};

TEST_F(SheetTest, ReadsEveryFieldOfAFormat2Frame) {
    writeText("a.plist", sheet(kFormat2Frame));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("a.plist"));
    SpriteFrame* frame = cache().getSpriteFrameByName("hero.png");
    ASSERT_NE(frame, nullptr);
    // The rectangle keeps the upright size from the file; the turn is reported by isRotated alone.
    EXPECT_EQ(frame->getRect(), Rect(2, 4, 20, 30));
    EXPECT_TRUE(frame->isRotated());
    EXPECT_EQ(frame->getOffset(), Vec2(1, -2));
    EXPECT_EQ(frame->getOriginalSize(), Size(24, 34));
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64);
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("hero.png");
    ASSERT_NE(sprite, nullptr);
    // A sprite takes the untrimmed size, 24 by 34, and not the 20 by 30 of ink.
    EXPECT_EQ(sprite->getContentSize(), Size(24, 34));
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("a.plist"));
    EXPECT_EQ(cache().getSpriteFrameNames("a.plist"), std::vector<std::string>{"hero.png"});
}

TEST_F(SheetTest, ReadsTheOtherFormats) {
    struct Case {
        const char* name;
        int format;
        std::string frame;
        Rect rect;
        bool rotated;
        Size original;
    };
    // The formats spell the same facts differently: format 0 has one key for each number, format 1
    // has strings in braces, and format 3 has key names of its own and a list of aliases. The
    // original width of -14 in format 0 must come out as 14. Where no rotation key is present, the
    // frame counts as upright.
    const Case cases[] = {
        {"format 0", 0,
         "<key>f</key><dict><key>x</key><real>1</real><key>y</key><integer>2</integer>"
         "<key>width</key><real>10</real><key>height</key><real>12</real>"
         "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
         "<key>originalWidth</key><real>-14</real><key>originalHeight</key><real>16</real></dict>",
         Rect(1, 2, 10, 12), false, Size(14, 16)},
        {"format 1", 1,
         "<key>f</key><dict><key>frame</key><string>{{0,0},{8,9}}</string>"
         "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,9}</string></"
         "dict>",
         Rect(0, 0, 8, 9), false, Size(8, 9)},
        {"format 3", 3,
         "<key>f</key><dict><key>textureRect</key><string>{{5,6},{30,10}}</string>"
         "<key>textureRotated</key><true/><key>spriteOffset</key><string>{0,0}</string>"
         "<key>spriteSourceSize</key><string>{32,12}</string>"
         "<key>aliases</key><array><string>g</string></array></dict>",
         Rect(5, 6, 30, 10), true, Size(32, 12)},
    };
    for (const Case& c : cases) {
        // The cases share the frame name "f", so without a fresh cache a frame from an earlier
        // format could satisfy the lookup.
        SpriteFrameCache::destroyInstance();
        std::string file = std::string("f") + std::to_string(c.format) + ".plist";
        writeText(file, sheet(c.frame, c.format));
        ASSERT_TRUE(cache().addSpriteFramesWithFile(file)) << c.name;
        SpriteFrame* frame = cache().getSpriteFrameByName("f");
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
    }
    // This relies on format 3 being the last case, since its sheet is the one still in the cache
    // after the loop.
    EXPECT_NE(cache().getSpriteFrameByName("g"), nullptr);  // format 3 alias
}

TEST_F(SheetTest, DamagedFramesAreSkippedAndTheRestKept) {
    struct Case {
        const char* why;
        std::string frame;
    };
    // The texture is 64 by 64. A frame at 60 with a size of 10 ends at 70, and a rotated one of 10
    // by 70 would take up 70 by 10. 1e999 is too large for a double and becomes infinite. The last
    // row shows that an offset which is present but malformed costs the frame, though the good
    // frame below has no offset at all.
    const Case cases[] = {
        {"rect with three numbers",
         "<key>bad</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>"},
        {"rect with words",
         "<key>bad</key><dict><key>frame</key><string>{{a,b},{c,d}}</string></dict>"},
        {"rect outside the texture",
         "<key>bad</key><dict><key>frame</key><string>{{60,60},{10,10}}</string></dict>"},
        {"rotated region outside",
         "<key>bad</key><dict><key>frame</key><string>{{0,0},{10,70}}</string><key>rotated</"
         "key><true/></dict>"},
        {"negative size",
         "<key>bad</key><dict><key>frame</key><string>{{10,10},{-5,5}}</string></dict>"},
        {"infinite number",
         "<key>bad</key><dict><key>frame</key><string>{{1e999,0},{4,4}}</string></dict>"},
        {"not a dict", "<key>bad</key><string>{{0,0},{4,4}}</string>"},
        {"missing rect", "<key>bad</key><dict><key>offset</key><string>{0,0}</string></dict>"},
        {"bad offset",
         "<key>bad</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</"
         "key><string>{0}</string></dict>"},
    };
    // It is written after the bad frame, so finding it shows that reading went on past the damage.
    const std::string good =
        "<key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    for (const Case& c : cases) {
        SpriteFrameCache::destroyInstance();
        writeText("d.plist", sheet(c.frame + good));
        // A skipped frame does not make the load fail.
        EXPECT_TRUE(cache().addSpriteFramesWithFile("d.plist")) << c.why;
        EXPECT_EQ(cache().getSpriteFrameByName("bad"), nullptr) << c.why;
        EXPECT_NE(cache().getSpriteFrameByName("good"), nullptr) << c.why;
    }
}

TEST_F(SheetTest, DamagedSheetsAreRefused) {
    std::string nested = "<dict><key>frames</key>";
    // The arrays are opened and closed in equal number, so the text is well formed and just very
    // deep.
    for (int i = 0; i < 100; ++i) nested += "<array>";
    for (int i = 0; i < 100; ++i) nested += "</array>";
    nested += "</dict>";
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not XML", "frames: {hero: 1}"},
        {"unclosed element", plist("<dict><key>frames</key><dict>")},
        {"no plist element", "<dict><key>frames</key><dict/></dict>"},
        {"root is an array", plist("<array/>")},
        {"no frames", plist("<dict><key>metadata</key><dict/></dict>")},
        {"frames is a string", plist("<dict><key>frames</key><string>x</string></dict>")},
        {"unknown format", sheet("", 9)},
        {"nested too deeply", plist(nested)},
        {"value without a key", plist("<dict><string>x</string></dict>")},
        {"unknown element", plist("<dict><key>frames</key><blob/></dict>")},
    };
    for (const Case& c : cases) {
        SpriteFrameCache::destroyInstance();
        writeText("x.plist", c.text);
        EXPECT_FALSE(cache().addSpriteFramesWithFile("x.plist")) << c.why;
        // The cache is new for each case, so any frame counted here would have been left behind by
        // the refused sheet.
        EXPECT_EQ(cache().frameCount(), 0u) << c.why;
    }
}

TEST_F(SheetTest, TheTextureIsFoundBesideTheSheetOrByItsName) {
    std::filesystem::create_directories(scratch_ / "sub");
    writePng("sub/pic.png", solidImage(16, 16, {0, 0, 255, 255}));
    const std::string frame =
        "<key>f</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    // The sheet lies in sub and names a bare pic.png, so the texture has to be looked for in the
    // sheet's own folder and not in the resource root.
    writeText("sub/named.plist", sheet(frame, 2, "pic.png"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sub/named.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("f")->getTexture()->getPixelsWide(), 16);

    writePng("sub/same.png", solidImage(8, 8, {0, 0, 255, 255}));
    writeText("sub/same.plist", sheet(frame, 2, "missing.png"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sub/same.plist"));
    // The named texture does not exist, so the picture that shares the sheet's base name,
    // same.png, is taken. The widths tell the two apart: 16 was the earlier sheet's texture and 8
    // is this one. The second sheet also has to take over the name "f" from the first.
    EXPECT_EQ(cache().getSpriteFrameByName("f")->getTexture()->getPixelsWide(), 8);

    writeText("sub/none.plist", sheet(frame, 2, "missing.png"));
    // Neither missing.png nor none.png was written, so both ways to a texture fail.
    EXPECT_FALSE(cache().addSpriteFramesWithFile("sub/none.plist"));
    EXPECT_FALSE(cache().addSpriteFramesWithFile("nowhere.plist"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no such frame"), nullptr);
}

TEST_F(SheetTest, RemovingASheetForgetsOnlyItsFrames) {
    writeText("a.plist", sheet(kFormat2Frame));
    writeText("b.plist",
              sheet("<key>other</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("a.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("b.plist"));
    // The file name given on loading is also the key for removal; the frames of b.plist must stay.
    cache().removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(cache().getSpriteFrameByName("hero.png"), nullptr);
    EXPECT_NE(cache().getSpriteFrameByName("other"), nullptr);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("a.plist"));
}

TEST(PropertyListTest, ReadsNumbersAndFlagsLeniently) {
    auto root = PropertyList::parse(
        plist("<dict><key>r</key><real>2.5</real><key>i</key><integer>7</integer>"
              "<key>s</key><string>3.25</string><key>t</key><true/><key>f</key><false/>"
              "<key>n</key><integer>1</integer><key>w</key><string>words</string>"
              "<key>inf</key><real>inf</real></dict>"));
    ASSERT_TRUE(root);
    // Refers into root, which therefore has to outlive the lookups below.
    const PropertyList& r = *root;
    EXPECT_DOUBLE_EQ(r["r"].asNumber(), 2.5);
    EXPECT_EQ(r["i"].asInt(), 7);
    // A string that holds a number is read as that number.
    EXPECT_FLOAT_EQ(r["s"].asFloat(), 3.25f);
    EXPECT_TRUE(r["t"].asBool());
    EXPECT_FALSE(r["f"].asBool());
    EXPECT_TRUE(r["n"].asBool());
    // Text that is no number gives 0, and so does an infinite value, so neither spreads into later
    // arithmetic.
    EXPECT_EQ(r["w"].asNumber(), 0);
    EXPECT_EQ(r["inf"].asNumber(), 0);
    EXPECT_EQ(r["missing"].asNumber(), 0);
    // A missing key yields a value that can be indexed again, so a chain of lookups ends in an
    // empty default and needs no check at each step.
    EXPECT_EQ(r["missing"]["deeper"].asString(), "");
}

}  // namespace
}  // namespace kk::testing
