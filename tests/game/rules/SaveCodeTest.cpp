// The saved game carried as a text code: what goes out comes back value for
// value, and anything that is not a whole code of this game, of this or an
// older version, is refused with the store untouched on disk and in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <optional>
#include <string>

#include "engine/io/ByteCoding.h"
#include "engine/io/Crc32c.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SaveCode.h"
#include "game/rules/SavedKeys.h"

namespace {

using engine::KeyValueStore;
using Refusal = SaveCode::Refusal;

class SaveCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("kk-savecode-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "from");
        std::filesystem::create_directories(root_ / "to");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A game some hours in: every kind of value, text outside ASCII, large heads.
    static void play(KeyValueStore& s) {
        s.setBool(keys::game_init, true);
        s.setDouble(keys::money, 1.234567890123e+15);
        s.setInt(keys::now_stage, 6);
        s.setInt(KeyPattern::format(keys::player_level, 1), 87);
        s.setInt(KeyPattern::format(keys::artifact_lv, 19), 10);
        s.setInt(keys::background_time, -5);
        s.setString(keys::tokuten_code, "首级 code & = ✓");
        s.setBool(keys::tutorial_tyu, false);
    }

    std::string fileOf(const char* folder) const {
        std::ifstream in(root_ / folder / "savedata.kvs", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A second game on the machine the code goes to, with its own progress.
    KeyValueStore otherGame() const {
        KeyValueStore other((root_ / "to").string());
        other.load();
        other.setInt(keys::now_stage, 2);
        other.setDouble(keys::money, 77);
        other.flush();
        return other;
    }

    // Refused, and nothing changed in memory or on disk.
    void expectRefusedUnchanged(std::string_view code, std::optional<Refusal> expected,
                                const std::string& what) {
        KeyValueStore other = otherGame();
        const auto memoryBefore = other.values();
        const std::string diskBefore = fileOf("to");
        const Refusal got = SaveCode::importCode(code, other);
        EXPECT_NE(got, Refusal::None) << what;
        if (expected) EXPECT_EQ(got, *expected) << what;
        EXPECT_EQ(other.values(), memoryBefore) << what;
        EXPECT_EQ(fileOf("to"), diskBefore) << what;
    }

    std::filesystem::path root_;
};

TEST_F(SaveCodeTest, APlayedGameTravelsWholeAndReplacesTheOtherGame) {
    KeyValueStore played((root_ / "from").string());
    played.load();
    play(played);
    played.flush();
    const std::string code = SaveCode::exportCode(played);
    EXPECT_EQ(code.rfind("KKSAVE1.", 0), 0u) << code;

    KeyValueStore other = otherGame();
    other.setInt("only_here", 5);
    // Pasted with line breaks and spaces, as a mail or chat would wrap it.
    std::string wrapped;
    for (size_t i = 0; i < code.size(); i += 40) wrapped += code.substr(i, 40) + "\n  ";
    ASSERT_EQ(SaveCode::importCode(wrapped, other), Refusal::None);
    EXPECT_EQ(other.values(), played.values()) << "keys the code lacks are gone too";

    KeyValueStore reopened((root_ / "to").string());
    reopened.load();
    EXPECT_EQ(reopened.values(), played.values()) << "the import is on disk";
    EXPECT_EQ(SaveCode::exportCode(reopened), code);
}

TEST_F(SaveCodeTest, EveryTruncationAndEveryChangedCharacterIsRefused) {
    KeyValueStore played((root_ / "from").string());
    play(played);
    const std::string code = SaveCode::exportCode(played);
    for (size_t length = 0; length < code.size(); ++length)
        expectRefusedUnchanged(code.substr(0, length), std::nullopt,
                               "truncated to " + std::to_string(length));
    for (size_t at = 0; at < code.size(); ++at) {
        std::string changed = code;
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        expectRefusedUnchanged(changed, std::nullopt, "changed at " + std::to_string(at));
    }
}

TEST_F(SaveCodeTest, ForeignAndNewerCodesAreRefusedWithTheirOwnMessage) {
    KeyValueStore played((root_ / "from").string());
    play(played);
    const std::string code = SaveCode::exportCode(played);
    // A future version writes its own checksum over its own text.
    std::string body = "KKSAVE2" + code.substr(code.find('.'), code.rfind('.') - code.find('.'));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", engine::crc32c(body));
    const std::string future = body + "." + hex;

    const struct {
        std::string code;
        Refusal refusal;
    } cases[] = {
        {future, Refusal::NewerVersion},
        {"KKSAVE12." + code.substr(code.find('.') + 1), Refusal::NewerVersion},
        {"   \n\t ", Refusal::Empty},
        {"hello, this is not a save", Refusal::Foreign},
        {"KKSAVEx." + code.substr(code.find('.') + 1), Refusal::Foreign},
        {std::string(SaveCode::kMaxCodeLength + 1, 'K'), Refusal::TooLong},
        // A whole, checksummed code around bytes that are no store file.
        {[] {
             std::string text =
                 "KKSAVE1." + engine::bytes::encodeBase64(engine::bytes::deflate({1, 2, 3}));
             char h[9];
             std::snprintf(h, sizeof h, "%08x", engine::crc32c(text));
             return text + "." + h;
         }(),
         Refusal::Damaged},
    };
    for (const auto& c : cases) {
        expectRefusedUnchanged(c.code, c.refusal, c.code.substr(0, 40));
        EXPECT_FALSE(SaveCode::messageFor(c.refusal).empty());
    }
}

// A whole code of this game that carries values no play reaches (an edited
// save): refused with the value named, and nothing changed.
TEST_F(SaveCodeTest, ACodeHoldingAValueTheGameCannotReachIsRefusedWithTheValueNamed) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* named;
        std::function<void(KeyValueStore&)> edit;
    } cases[] = {
        {"money = -1000000", [](KeyValueStore& s) { s.setDouble(keys::money, -1e6); }},
        {"money = nan", [](KeyValueStore& s) { s.setDouble(keys::money, std::nan("")); }},
        {"money = inf", [inf](KeyValueStore& s) { s.setDouble(keys::money, inf); }},
        {"money = 1e+308", [](KeyValueStore& s) { s.setDouble(keys::money, 1e308); }},
        {"player1_level = -100",
         [](KeyValueStore& s) { s.setInt(KeyPattern::format(keys::player_level, 1), -100); }},
        {"boss_ticket_3 = -2",
         [](KeyValueStore& s) { s.setInt(KeyPattern::format(keys::boss_ticket, 3), -2); }},
        {"now_stage = 12", [](KeyValueStore& s) { s.setInt(keys::now_stage, 12); }},
        {"artifact_lv_7 = 11",
         [](KeyValueStore& s) { s.setInt(KeyPattern::format(keys::artifact_lv, 7), 11); }},
        {"cooler_num = -1", [](KeyValueStore& s) { s.setInt(keys::cooler_num, -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        KeyValueStore played;
        play(played);
        c.edit(played);
        const std::string code = SaveCode::exportCode(played);
        expectRefusedUnchanged(code, Refusal::OutOfRange, c.named);
        KeyValueStore other = otherGame();
        std::string detail;
        EXPECT_EQ(SaveCode::importCode(code, other, &detail), Refusal::OutOfRange);
        EXPECT_NE(detail.find(c.named), std::string::npos) << detail;
    }
    EXPECT_FALSE(SaveCode::messageFor(Refusal::OutOfRange).empty());
}

TEST_F(SaveCodeTest, AnImportThatCannotBeWrittenChangesNothing) {
    KeyValueStore played((root_ / "from").string());
    play(played);
    const std::string code = SaveCode::exportCode(played);
    // A folder that is a file: no copy can ever be written there.
    const std::string blocked = (root_ / "blocked").string();
    std::ofstream(blocked) << "a file";
    KeyValueStore store(blocked);
    store.setInt(keys::now_stage, 3);
    const auto before = store.values();
    EXPECT_EQ(SaveCode::importCode(code, store), Refusal::NotSaved);
    EXPECT_EQ(store.values(), before);
}

}  // namespace
