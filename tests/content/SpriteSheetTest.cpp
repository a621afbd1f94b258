// The battle sheet: every frame the battle code names is there, and each frame's rectangles are
// consistent with the texture and with the packers' conventions the engine reads.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "PlistDict.h"

namespace {

using content::plistDict;
using content::plistNumbers;

class SpriteSheet : public testing::Test {
protected:
    void SetUp() override {
        const auto path = content::locate("charas0.plist");
        ASSERT_TRUE(path);
        ASSERT_TRUE(doc.load_file(path->c_str()));
        const auto top = plistDict(doc.child("plist").child("dict"));
        ASSERT_TRUE(top.count("frames") && top.count("metadata"));
        frames = plistDict(top.at("frames"));
        metadata = plistDict(top.at("metadata"));
    }
    pugi::xml_document doc;
    std::map<std::string, pugi::xml_node> frames, metadata;
};

TEST_F(SpriteSheet, HasEveryFrameTheBattleNames) {
    for (const auto& word : content::sheetFrameWords()) {
        EXPECT_TRUE(frames.count(word + ".png")) << word;
    }
    EXPECT_EQ(frames.size(), content::sheetFrameWords().size());
}

TEST_F(SpriteSheet, MetadataDescribesTheTexture) {
    ASSERT_TRUE(metadata.count("format") && metadata.count("textureFileName") &&
                metadata.count("size"));
    EXPECT_EQ(content::plistNumber(metadata.at("format")), 2.0);
    const std::string texture = metadata.at("textureFileName").text().get();
    EXPECT_EQ(texture, "charas0.png");
    const auto path = content::locate(texture);
    ASSERT_TRUE(path);
    SDL_Surface* image = IMG_Load(path->c_str());
    ASSERT_TRUE(image) << IMG_GetError();
    const auto size = plistNumbers(metadata.at("size").text().get());
    ASSERT_EQ(size.size(), 2u);
    EXPECT_EQ(image->w, size[0]);
    EXPECT_EQ(image->h, size[1]);
    SDL_FreeSurface(image);
}

TEST_F(SpriteSheet, FramesLieInsideTheTextureAndTheirSource) {
    const auto size = plistNumbers(metadata.at("size").text().get());
    ASSERT_EQ(size.size(), 2u);
    int rotatedCount = 0;
    for (const auto& [name, node] : frames) {
        auto props = plistDict(node);
        for (const char* key : {"frame", "offset", "rotated", "sourceColorRect", "sourceSize"}) {
            ASSERT_TRUE(props.count(key)) << name << " lacks " << key;
        }
        const auto frame = plistNumbers(props["frame"].text().get());
        const auto offset = plistNumbers(props["offset"].text().get());
        const auto colour = plistNumbers(props["sourceColorRect"].text().get());
        const auto source = plistNumbers(props["sourceSize"].text().get());
        ASSERT_EQ(frame.size(), 4u) << name;
        ASSERT_EQ(colour.size(), 4u) << name;
        ASSERT_EQ(source.size(), 2u) << name;
        ASSERT_EQ(offset.size(), 2u) << name;
        const bool rotated = std::string(props["rotated"].name()) == "true";
        rotatedCount += rotated;
        // a turned frame occupies height x width in the texture
        const double w = rotated ? frame[3] : frame[2];
        const double h = rotated ? frame[2] : frame[3];
        EXPECT_LE(frame[0] + w, size[0]) << name;
        EXPECT_LE(frame[1] + h, size[1]) << name;
        EXPECT_EQ(colour[2], frame[2]) << name;
        EXPECT_EQ(colour[3], frame[3]) << name;
        EXPECT_LE(colour[0] + colour[2], source[0]) << name;
        EXPECT_LE(colour[1] + colour[3], source[1]) << name;
        // the offset moves the trimmed centre back to where it was in the untrimmed picture
        EXPECT_DOUBLE_EQ(offset[0], colour[0] + colour[2] / 2 - source[0] / 2) << name;
        EXPECT_DOUBLE_EQ(offset[1], source[1] / 2 - (colour[1] + colour[3] / 2)) << name;
    }
    EXPECT_GT(rotatedCount, 0) << "the engine's path for turned frames needs real content";
}

// The frames that stand on the ground keep their feet on the bottom edge of the untrimmed
// frame, so the engine's anchor (0.5, 0) or (0, 0) puts them on their lane.
TEST_F(SpriteSheet, StandingFramesTouchTheBottom) {
    for (const auto& word : content::sheetFrameWords()) {
        const bool stands = word.find("wait") != std::string::npos ||
                            word.find("attack") != std::string::npos || word.rfind("ochi", 0) == 0;
        if (!stands) continue;
        auto props = plistDict(frames.at(word + ".png"));
        const auto colour = plistNumbers(props["sourceColorRect"].text().get());
        const auto source = plistNumbers(props["sourceSize"].text().get());
        EXPECT_NEAR(colour[1] + colour[3], source[1], 2.0) << word;
    }
}

}  // namespace
