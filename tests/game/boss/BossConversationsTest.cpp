// The conversations before and after a boss fight, played through the real
// game scene headless with the real window: what each one shows, how taps
// move it on, and where the battle goes once it is over or when a boss has
// none: the fight, the clean-up after a random boss, the stage clear or the
// ending question after boss 8.
#include <gtest/gtest.h>

#include "tests/game/boss/BossConversationsFixture.h"

namespace kk::testing {
namespace {

// The stage clear, the 2 s fade into the new field and its stage banner.
constexpr double kStageClearAndBannerSeconds = 2.3 + 2.0 + 2.5 + 4.1 + 0.5;

TEST_F(BossConversationsTest, BeforeTheFightTheLinesPlayThenTheFightStarts) {
    useConversations(R"([{"boss_id":3,
        "list_before":[{"chara":2,"msg":"本座就是鞍马山的大天狗鞍马坊"},{"chara":1,"msg":"武士：来！"}],
        "list_after":[{"chara":1,"msg":"after"}]}])");
    openConversation(3, kBefore);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->getOpacity(), 0);
    // The plain name from the boss file, and the first line's speaker before it shows.
    EXPECT_EQ(textOf(inBackground("kaiwa_boss"), "txt_name"), "大天狗 鞍马坊");
    EXPECT_TRUE(bossSpeaks());
    EXPECT_FALSE(playerSpeaks());
    EXPECT_NE(Whiteout::getInstance()->getOverlay(), nullptr);

    // A tap during the fade-in is not taken: the line has not begun.
    harness_->stepSeconds(0.05);
    tapNext();
    EXPECT_EQ(shown(), "");
    // Then one whole character every 0.05 s, three bytes each here.
    harness_->stepSeconds(0.1 + 0.1);
    const size_t bytes = shown().size();
    EXPECT_GT(bytes, 0u);
    const std::string line = "本座就是鞍马山的大天狗鞍马坊";
    EXPECT_LT(bytes, 3 * 4u);
    EXPECT_EQ(bytes % 3, 0u) << shown();
    EXPECT_EQ(line.compare(0, bytes, shown()), 0);
    // Taps reach the window once the white overlay has faded away.
    harness_->stepSeconds(0.25);
    EXPECT_EQ(scene()->getChildByName(Whiteout::kOverlayName), nullptr);
    EXPECT_LT(shown().size(), line.size());
    // A tap mid-line completes it, the next moves on and changes the speaker.
    tapNext();
    EXPECT_EQ(shown(), line);
    tapNext();
    EXPECT_FALSE(bossSpeaks());
    EXPECT_TRUE(playerSpeaks());
    EXPECT_TRUE(handedOn().empty());

    harness_->stepSeconds(1.0);
    EXPECT_EQ(shown(), "武士：来！");
    tapNext();
    harness_->stepSeconds(0.1);
    EXPECT_NE(window(), nullptr) << "the window fades out before it goes";
    EXPECT_TRUE(handedOn().empty());
    harness_->stepSeconds(0.2);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(handedOn(), std::vector<std::string>{events::boss_start});
    harness_->stepSeconds(1.0);
    EXPECT_EQ(Whiteout::getInstance()->getOverlay(), nullptr);
    EXPECT_EQ(count(events::boss_start), 1u);
    // Each tap the window took sounded; the one during the fade-in did not.
    EXPECT_EQ(std::count(played.begin(), played.end(), "select.mp3"), 3);
}

TEST_F(BossConversationsTest, WhereEachConversationHandsTheBattleOn) {
    struct Case {
        const char* what;
        int boss;
        int pattern;
        bool random;
        const char* event;
        const char* name;
    } cases[] = {
        {"before a stage boss's fight", 1, kBefore, false, events::boss_start, "野武士头领 赤鬼丸"},
        {"before a random boss's fight", 21, kBefore, true, events::boss_start, "幻之金翅鸟"},
        {"after a stage boss", 2, kAfter, false, events::next_stage, "河童大王"},
        // The plain name, without the level the last stage's boss shows elsewhere.
        {"after the last stage's boss", 22, kAfter, false, events::next_stage, "八岐大蛇"},
        {"after a random boss", 21, kAfter, true, events::boss_last, "幻之金翅鸟"},
        {"after boss 8 won as a random boss", 8, kAfter, true, events::boss_last,
         "第六天魔王 黑焰"},
    };
    store().setInt(keys::boss_9_level, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openConversation(c.boss, c.pattern, c.random);
        ASSERT_NE(window(), nullptr) << "the shipped file has this conversation";
        EXPECT_EQ(textOf(inBackground("kaiwa_boss"), "txt_name"), c.name);
        const auto lines = playToEnd();
        EXPECT_GE(lines.size(), 2u);
        for (const auto& line : lines) EXPECT_FALSE(line.empty());
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(handedOn(), std::vector<std::string>{c.event});
        // The stage clear rebuilds the field, whose banner plays, before the next case.
        if (c.event == events::next_stage) harness_->stepSeconds(kStageClearAndBannerSeconds);
    }
}

TEST_F(BossConversationsTest, ABossWithoutAConversationHandsOnAtOnce) {
    struct Case {
        const char* what;
        int pattern;
        bool random;
        const char* event;
    } cases[] = {
        {"before the fight", kBefore, true, events::boss_start},
        {"after a random boss", kAfter, true, events::boss_last},
        {"after a stage boss", kAfter, false, events::next_stage},
    };
    // The snow woman has no conversation in the shipped file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openConversation(5, c.pattern, c.random);
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(handedOn(), std::vector<std::string>{c.event});
        harness_->stepSeconds(0.4);
        EXPECT_EQ(Whiteout::getInstance()->getOverlay(), nullptr);
    }
}

TEST_F(BossConversationsTest, AfterBoss8TheEndingQuestionHasTwoAnswers) {
    struct Case {
        const char* what;
        bool conversation;
        const char* button;
        bool ending;
    } cases[] = {
        {"played, no", true, "btn_no", false},
        {"played, yes", true, "btn_yes", true},
        {"none, no", false, "btn_no", false},
        {"none, yes", false, "btn_yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.conversation) useConversations("[]");
        store().setBool(keys::ending_flg, true);
        store().flush();
        openConversation(8, kAfter);
        if (c.conversation) {
            EXPECT_GE(playToEnd().size(), 2u);
        }
        harness_->stepSeconds(0.5);
        EXPECT_EQ(window(), nullptr);
        EXPECT_TRUE(handedOn().empty()) << "the question comes first";
        EXPECT_EQ(openMessage(scene()), "要怎么办？");
        EXPECT_FALSE(onDisk().getBool(keys::ending_flg, true)) << "cleared on the disk";

        answer(scene(), c.button);
        EXPECT_EQ(handedOn(), std::vector<std::string>{events::next_stage});
        EXPECT_EQ(onDisk().getBool(keys::ending_flg, false), c.ending);
        EXPECT_EQ(openMessage(scene()), "");
        // The stage clear rebuilds the field, whose banner plays, before the next case.
        harness_->stepSeconds(kStageClearAndBannerSeconds);
    }
}

TEST_F(BossConversationsTest, ADamagedFilePlaysWhatIsThere) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> lines;  // empty: none, handed on at once
    } cases[] = {
        {"entries of other bosses around it",
         R"([{"boss_id":1,"list_before":[{"chara":1,"msg":"x"}]},
             {"boss_id":4,"list_before":[{"chara":2,"msg":"a"},{"chara":1,"msg":"b"}]},
             {"boss_id":2,"list_before":[{"chara":1,"msg":"y"}]}])",
         {"a", "b"}},
        {"the last entry of the boss counts",
         R"([{"boss_id":4,"list_before":[{"chara":2,"msg":"old"}]},
             {"boss_id":1,"list_before":[{"chara":1,"msg":"x"}]},
             {"boss_id":4,"list_before":[{"chara":1,"msg":"new"}]}])",
         {"new"}},
        {"a later entry without lines leaves the one with lines",
         R"([{"boss_id":4,"list_before":[{"chara":2,"msg":"kept"}]},
             {"boss_id":4,"list_before":[]}, {"boss_id":4}])",
         {"kept"}},
        {"lines that are not objects are skipped, a missing msg is empty",
         R"([{"boss_id":4,"list_before":[7,"z",{"chara":2},{"msg":"end"}]}])",
         {"", "end"}},
        {"an empty list", R"([{"boss_id":4,"list_before":[]}])", {}},
        {"entries that are not objects", R"([4, null, [4], "boss_id"])", {}},
        {"not an array", R"({"boss_id":4,"list_before":[{"msg":"a"}]})", {}},
        {"not JSON", R"([{"boss_id":4,"list_before":[{"msg":"a"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useConversations(c.file);
        openConversation(4, kBefore);
        EXPECT_EQ(window() != nullptr, !c.lines.empty());
        EXPECT_EQ(playToEnd(), c.lines);
        EXPECT_EQ(handedOn(), std::vector<std::string>{events::boss_start});
    }
}

}  // namespace
}  // namespace kk::testing
