// The shipped conversation files: every conversation the tutorial and the
// shop open is there, its lines stand together, each names a speaker the
// window knows, and none takes the reveal longer than three seconds.
#include <gtest/gtest.h>

#include <map>

#include "game/rules/JsonReader.h"
#include "tests/game/story/StoryTestScene.h"

namespace {

class ConversationFilesTest : public storytest::StoryTest {};

TEST_F(ConversationFilesTest, EveryConversationIsThereWholeAndQuickToRead) {
    struct Case {
        const char* file;
        int firstId, lastId;
    } cases[] = {{StoryKaiwa::kConversations, 1, 9}, {ShopKaiwa::kConversations, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = JsonReader::parseFile(c.file);
        const auto& lines = JsonReader::items(file);
        std::map<int, std::pair<size_t, size_t>> spans;  // id: first index, count
        for (size_t i = 0; i < lines.size(); ++i) {
            const int id = JsonReader::readInt(lines[i], "kaiwa_id");
            auto [it, fresh] = spans.try_emplace(id, i, 0);
            EXPECT_EQ(it->second.first + it->second.second, i) << "lines of " << id << " apart";
            ++it->second.second;
            const int chara = JsonReader::readInt(lines[i], "chara");
            EXPECT_TRUE(chara == 1 || chara == 2) << i;
            const std::string msg = JsonReader::readString(lines[i], "msg");
            size_t characters = 0;
            for (unsigned char byte : msg) characters += (byte & 0xC0) != 0x80;
            EXPECT_GT(characters, 0u) << i;
            EXPECT_LE(characters * KaiwaDialog::kRevealInterval, 3.0) << msg;
        }
        for (int id = c.firstId; id <= c.lastId; ++id) EXPECT_EQ(spans.count(id), 1u) << id;
    }
}

}  // namespace
