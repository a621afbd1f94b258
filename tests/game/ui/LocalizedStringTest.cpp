#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "game/ui/LocalizedString.h"

namespace {

namespace fs = std::filesystem;

TEST(TrimTest, DropsTheSetAtBothEnds) {
    const std::string set = "; \t\v\r\n\"'";
    EXPECT_EQ(trim(" \"key\" ", set), "key");
    EXPECT_EQ(trim("\"text\";\r", set), "text");
    EXPECT_EQ(trim("a b", set), "a b");
    EXPECT_EQ(trim("'\"; ", set), "");
    EXPECT_EQ(trim("", set), "");
    EXPECT_EQ(trim("xyx", "x"), "y");
}

TEST(StringReplaceTest, ReplacesLeftToRightWithoutRescanning) {
    struct Case {
        const char *text, *from, *to, *result;
    };
    for (const Case& c : {Case{"a\\nb\\n", "\\n", "\n", "a\nb\n"}, Case{"aaa", "a", "aa", "aaaaaa"},
                          Case{"abab", "ab", "b", "bb"}, Case{"xyz", "", "q", "xyz"},
                          Case{"xyz", "w", "q", "xyz"}, Case{"aaaa", "aa", "a", "aa"}})
        EXPECT_EQ(stringReplace(c.text, c.from, c.to), c.result) << c.text;
}

TEST(SplitTest, SkipsEmptyPiecesAndTrimsTheOthers) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(LocalizedString::split("\"k\" = \"v\";", '='), (Pieces{"k", "v"}));
    EXPECT_EQ(LocalizedString::split("a==b", '='), (Pieces{"a", "b"}));
    EXPECT_EQ(LocalizedString::split("=a=", '='), (Pieces{"a"}));
    EXPECT_EQ(LocalizedString::split("a= =b", '='), (Pieces{"a", "", "b"}));
    EXPECT_EQ(LocalizedString::split("", '='), Pieces{});
    EXPECT_EQ(LocalizedString::split("x\n\n y \n", '\n'), (Pieces{"x", "y"}));
}

// A resource root of our own holding the two language folders.
class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("kk_strings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "res");
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setResourceRoot(root_.string());
        engine::FileUtils::instance().setSearchPaths({"res", "res/json"});
        LocalizedString::destroyInstance();
        LocalizedString::setLanguageSource([this] { return language_; });
    }
    void TearDown() override {
        LocalizedString::destroyInstance();
        LocalizedString::setLanguageSource(nullptr);
        engine::FileUtils::resetInstance();
        fs::remove_all(root_);
    }
    void write(const std::string& relative, const std::string& content) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << content;
    }
    LocalizedString& strings() { return *LocalizedString::getInstance(); }

    fs::path root_;
    std::string language_ = "en";
};

TEST_F(LocalizedStringTest, ParsesTheTableByItsRules) {
    write("res/en.lproj/Localizable.strings",
          "/* comment without an equals sign */\n"
          "\"msgbox_yes\" = \"是\";\n"
          "\n"
          "\"kane\"=\"首\"\r\n"
          "'single' = 'quoted';\n"
          "\"with_eq\" = \"a=b\";\n"
          "\"msgbox_yes\" = \"second\";\n"
          "\"multi\" = \"line one\\nline two\";\n"
          "just words\n"
          "  \"spaced\"  =   \"  padded  \"  ;  \n"
          "\"empty\" = \"\";\n");
    EXPECT_EQ(strings().getString("msgbox_yes", "x"), "是");  // the first definition wins
    EXPECT_EQ(strings().getString("kane", "x"), "首");
    EXPECT_EQ(strings().getString("single", "x"), "quoted");
    EXPECT_EQ(strings().getString("with_eq", "x"), "a");  // cut at the "="
    EXPECT_EQ(strings().getString("multi", "x"), "line one\nline two");
    EXPECT_EQ(strings().getString("spaced", "x"), "padded");
    // The line is trimmed before it is cut, so an empty text leaves one part only.
    EXPECT_EQ(strings().getString("empty", "x"), "x");
    EXPECT_EQ(strings().getString("just words", "x"), "x");
    EXPECT_EQ(strings().getString("missing", "a\\nb"), "a\nb");
    EXPECT_FALSE(strings().isJapanese());
}

TEST_F(LocalizedStringTest, WithoutATableEveryLookUpGivesItsDefault) {
    EXPECT_EQ(strings().getString("item_setumei", ""), "");
    EXPECT_EQ(strings().getString("msgbox_yes", "是"), "是");
}

TEST_F(LocalizedStringTest, AMissingTableIsToldOnceAndATableThatReadsIsNot) {
    ::testing::internal::CaptureStderr();
    strings().getString("kane", "首");
    strings().getString("kane", "首");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "LocalizedString: \"Localizable.strings\" not found, the built-in texts are "
              "shown\n");
    // A table that reads says nothing; one with lines that are no entries
    // still gives its entries and names the lines.
    struct Case {
        const char* table;
        const char* says;  // null: nothing
    } cases[] = {
        {"/* the heads */\n\"kane\" = \"heads\";\n\n// done\n", nullptr},
        {"\"kane\" = \"heads\";\njust words\n", "is damaged: line 2 is no \"key\" = \"value\";"},
        {"\"kane\" = \"heads\";\n\"cut\" = \"sh\n\xff\xfe\n", "is damaged: line 2, 3 are no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        write("res/en.lproj/Localizable.strings", c.table);
        LocalizedString::destroyInstance();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(strings().getString("kane", "首"), "heads");
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.says) {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        engine::FileUtils::instance().setSearchPaths({"res", "res/json"});
    }
}

TEST_F(LocalizedStringTest, JapaneseDevicesReadTheJapaneseFolder) {
    write("res/en.lproj/Localizable.strings", "\"kane\" = \"en\";");
    write("res/ja.lproj/Localizable.strings", "\"kane\" = \"ja\";");
    for (const char* code : {"ja", "ja_JP.UTF-8", "JA-jp"}) {
        language_ = code;
        LocalizedString::destroyInstance();
        EXPECT_TRUE(strings().isJapanese()) << code;
        EXPECT_EQ(strings().getString("kane", ""), "ja") << code;
        engine::FileUtils::instance().setSearchPaths({"res", "res/json"});
    }
    for (const char* code : {"en_US.UTF-8", "jav", "", "C"}) {
        language_ = code;
        LocalizedString::destroyInstance();
        EXPECT_FALSE(strings().isJapanese()) << code;
        EXPECT_EQ(strings().getString("kane", ""), "en") << code;
        engine::FileUtils::instance().setSearchPaths({"res", "res/json"});
    }
}

TEST_F(LocalizedStringTest, ATableEarlierInTheSearchPathsWins) {
    write("res/en.lproj/Localizable.strings", "\"kane\" = \"folder\";");
    write("res/Localizable.strings", "\"kane\" = \"earlier\";");
    EXPECT_EQ(strings().getString("kane", ""), "earlier");
    const auto& paths = engine::FileUtils::instance().searchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "res/en.lproj");
}

// The shipped tables hold every key the game looks up.
TEST(ShippedStringsTest, BothLanguagesHoldTheGamesKeys) {
    for (const char* language : {"en", "ja"}) {
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setResourceRoot(KK_RESOURCE_ROOT);
        engine::FileUtils::instance().setSearchPaths({"res", "res/json"});
        LocalizedString::destroyInstance();
        LocalizedString::setLanguageSource([language] { return std::string(language); });
        auto* strings = LocalizedString::getInstance();
        for (const char* key :
             {"msgbox_title_ticket", "msgbox_title_cooler", "msgbox_yes", "kane", "item_setumei"})
            EXPECT_NE(strings->getString(key, "\x01"), "\x01") << language << " " << key;
        EXPECT_EQ(strings->getString("kane", ""), "首");
        EXPECT_EQ(strings->getString("msgbox_yes", ""), "是");
    }
    LocalizedString::destroyInstance();
    LocalizedString::setLanguageSource(nullptr);
    engine::FileUtils::resetInstance();
}

}  // namespace
