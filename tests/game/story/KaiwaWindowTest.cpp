// The conversation windows: the reveal of one character every 0.05 s, taps
// that complete and then advance a line, the speaker shown per line, the
// marks in the store, and conversation files that are damaged or whose
// lines do not stand together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "game/rules/SavedKeys.h"
#include "game/story/Utf8Reveal.h"
#include "tests/game/story/StoryTestScene.h"

namespace {

// Opens the conversation singletons on a bare layer and steps frames and taps against the 0.05 s
// reveal. Most tests first write their own conversation file into a folder that is searched before
// the shipped data, then open an id and follow it through label, speaker nodes and store flags.
// The ended counter shows whether the closing callback came, and how often. Timing matters
// throughout: the next button ignores taps for the first second, and a finished window needs 0.3 s
// to fade before it is gone.
class KaiwaWindowTest : public storytest::StoryTest {
protected:
    KaiwaWindowTest() {
        folder_ = std::filesystem::path(harness.dataDir()) / "conversations";
        // Opening a file for writing does not create its folder, so the folder has to exist first.
        std::filesystem::create_directories(folder_);
    }

    // Conversations read from this text instead of the shipped file.
    void useStoryFile(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is complete on disk
        // before a conversation is opened. Binary mode keeps the bytes exactly as given, which the
        // damaged characters need.
        std::ofstream(folder_ / StoryKaiwa::kConversations, std::ios::binary) << text;
        auto paths = engine::FileUtils::instance().searchPaths();
        // Placed in front, this folder wins for the conversation file, while layouts and pictures
        // are still found in the later paths. Another call rewrites the same file and adds the
        // folder once more, which changes nothing in the lookup.
        paths.insert(paths.begin(), folder_.string());
        engine::FileUtils::instance().setSearchPaths(paths);
    }
    void openStory(int id) {
        StoryKaiwa::getInstance()->openKaiwaDialog(layer.get(), id, "", [this] { ++ended; });
    }
    // Null when no window was opened or after it has faded away, so inBackground and tapNext need
    // an open window.
    engine::Node* window() const { return layer->getChildByName("StoryKaiwaLayer"); }
    engine::Node* inBackground(const char* name) const {
        return window()->getChildByName("Panel_bg")->getChildByName(name);
    }
    std::string shown() const { return StoryKaiwa::getInstance()->getLabel()->getString(); }
    // A tap on the next button once it takes taps.
    void tapNext() { harness.tap(centreOf(inBackground("btn_next"))); }
    // One frame beyond the second in which the button ignores taps.
    void waitForFirstTap() { harness.stepFrames(frames(1.0) + 1); }
    bool flag(const char* pattern, int id) {
        return harness.store().getBool(KeyPattern::format(pattern, id), false);
    }

    int ended = 0;

private:
    std::filesystem::path folder_;
};

TEST(Utf8Reveal, StepsOverOneWholeCharacterAndNeverPastTheEnd) {
    struct Case {
        const char* name;
        std::string text;
        size_t offset, expected;
    } cases[] = {
        {"ascii", "ab", 0, 1},
        {"two bytes", "\xc3\xa9x", 0, 2},
        {"three bytes", "\xe6\x96\xa9", 0, 3},
        {"four bytes", "\xf0\x9f\x97\xa1", 0, 4},
        {"cut-off three-byte end", "a\xe6\x96", 1, 2},
        {"lone four-byte lead", "\xf0", 0, 1},
        {"stray continuation byte last", "a\x80", 1, 1},
        {"at the end", "ab", 2, 0},
        {"past the end", "ab", 9, 0},
    };
    // The length is what the lead byte claims, cut to what is left: a three-byte lead at offset 1
    // of a three-byte string gives 2. At or past the end it is 0.
    for (const auto& c : cases)
        EXPECT_EQ(utf8CharacterLength(c.text, c.offset), c.expected) << c.name;
}

TEST_F(KaiwaWindowTest, RevealsOneCharacterPerTickWhateverItsWidth) {
    useStoryFile(R"([{"kaiwa_id": 1, "msg": "Go斩首!", "chara": 1}])");
    openStory(1);
    // Each Chinese character takes three bytes, yet it must appear whole in one tick, like the
    // single-byte letters.
    const std::string expected[] = {"G", "Go", "Go斩", "Go斩首", "Go斩首!"};
    harness.stepFrames(1);  // the first tick waits one interval
    for (const auto& text : expected) {
        harness.stepFrames(3);  // 0.05 s
        EXPECT_EQ(shown(), text);
    }
    // The last character is already shown; one more interval passes before the reveal has to
    // report that it is finished.
    harness.stepFrames(3);
    EXPECT_FALSE(StoryKaiwa::getInstance()->isRevealing());
}

TEST_F(KaiwaWindowTest, DamagedCharactersRevealOnlyWhatIsThere) {
    // A cut-off last character and lead bytes whose sequence is shorter than they claim.
    const std::string line =
        "a\xf0"
        "b\xe6\x96";
    useStoryFile("[{\"kaiwa_id\": 1, \"msg\": \"" + line + "\", \"chara\": 1}]");
    openStory(1);
    // One second is 20 ticks, enough for these five bytes even at one byte per tick.
    harness.stepFrames(frames(1.0));
    // Compares the window's own strings, so the result does not depend on what the label makes of
    // broken characters.
    EXPECT_EQ(StoryKaiwa::getInstance()->getShownText(), StoryKaiwa::getInstance()->getLineText());
    EXPECT_FALSE(StoryKaiwa::getInstance()->isRevealing());
}

TEST_F(KaiwaWindowTest, TapsCompleteTheLineThenAdvanceAndTheLastEndsIt) {
    useStoryFile(R"([
        {"kaiwa_id": 3, "msg": "第一句要念得很长很长很长很长很长很长很长很长很长很长很长很长", "chara": 1},
        {"kaiwa_id": 3, "msg": "第二句", "chara": 2}])");
    openStory(3);
    // The start flag and the running conversation's id are set by the open call itself, before any
    // frame.
    EXPECT_TRUE(flag(keys::story_start, 3));
    EXPECT_TRUE(harness.store().getBool(keys::tutorial_kaiwa_tyu));
    EXPECT_EQ(harness.store().getInt(keys::tutorial_kaiwa_tyu_id), 3);

    // The button takes no tap in the first second.
    harness.stepFrames(frames(0.9));
    tapNext();
    EXPECT_TRUE(StoryKaiwa::getInstance()->isRevealing());
    EXPECT_EQ(played("select.mp3"), 0);

    // At 1.1 s about 22 ticks have passed and the first line is longer than that, so this tap
    // finds it still revealing and completes it instead of advancing.
    harness.stepFrames(frames(0.2));
    tapNext();
    EXPECT_EQ(shown(), "第一句要念得很长很长很长很长很长很长很长很长很长很长很长很长");
    EXPECT_FALSE(StoryKaiwa::getInstance()->isRevealing());
    // The speaker decides which node shows: chara 1 uses window, chara 2 uses kaiwa_player.
    EXPECT_TRUE(inBackground("window")->isVisible());
    EXPECT_FALSE(inBackground("kaiwa_player")->isVisible());

    // The one-second wait applies to the opening only; this tap on the second line's way in is
    // taken at once.
    tapNext();
    EXPECT_EQ(StoryKaiwa::getInstance()->getLineText(), "第二句");
    EXPECT_TRUE(StoryKaiwa::getInstance()->isRevealing());
    EXPECT_FALSE(inBackground("window")->isVisible());
    EXPECT_TRUE(inBackground("kaiwa_player")->isVisible());
    harness.stepFrames(frames(0.5));
    EXPECT_EQ(shown(), "第二句");

    tapNext();
    EXPECT_TRUE(flag(keys::story_end, 3));
    // The default is true here, so false can only come from a value that was really stored.
    EXPECT_FALSE(harness.store().getBool(keys::tutorial_kaiwa_tyu, true));
    // Taps during the fade-out end nothing twice.
    tapNext();
    tapNext();
    harness.stepFrames(frames(0.3) + 2);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(ended, 1);
    // One click each for completing, advancing and ending; the early tap and the two during the
    // fade are silent.
    EXPECT_EQ(played("select.mp3"), 3);

    // Read to the end is on the disk with the flag that it no longer plays.
    harness.reloadStore();
    EXPECT_TRUE(flag(keys::story_end, 3));
    EXPECT_FALSE(harness.store().getBool(keys::tutorial_kaiwa_tyu, true));
}

TEST_F(KaiwaWindowTest, PlaysTheLinesThatStandTogetherAndNeverPastTheEnd) {
    struct Case {
        const char* name;
        const char* file;
        int id;
        std::vector<std::string> lines;
    } cases[] = {
        {"together",
         R"([{"kaiwa_id":1,"msg":"a"},{"kaiwa_id":2,"msg":"b"},{"kaiwa_id":2,"msg":"c"}])",
         2,
         {"b", "c"}},
        // Interleaved: the count is the id's, the lines the ones that follow its first.
        {"interleaved",
         R"([{"kaiwa_id":2,"msg":"b"},{"kaiwa_id":1,"msg":"a"},{"kaiwa_id":2,"msg":"c"}])",
         2,
         {"b", "a"}},
        // Scattered: as many lines as the id has from its first, never past the file's end.
        {"scattered to the end",
         R"([{"kaiwa_id":1,"msg":"a"},{"kaiwa_id":2,"msg":"b"},{"kaiwa_id":1,"msg":"c"},{"kaiwa_id":2,"msg":"d"},{"kaiwa_id":2,"msg":"e"}])",
         2,
         {"b", "c", "d"}},
        {"scattered from the start",
         R"([{"kaiwa_id":7,"msg":"x"},{"kaiwa_id":1,"msg":"a"},{"kaiwa_id":7,"msg":"y"},{"kaiwa_id":7,"msg":"z"}])",
         7,
         {"x", "a", "y"}},
    };
    // The number of lines played is how often the id occurs, counted on from its first place. In
    // the third case id 2 occurs three times and starts at index 1, so indexes 1 to 3 play: b, c,
    // d.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended = 0;
        useStoryFile(c.file);
        openStory(c.id);
        waitForFirstTap();
        std::vector<std::string> seen;
        // The guard stops a conversation that never ends from hanging the test.
        for (int guard = 0; guard < 10 && window() && window()->getParent(); ++guard) {
            seen.push_back(StoryKaiwa::getInstance()->getLineText());
            // Two taps move on by one line whichever state they find: a line still revealing is
            // completed and then left, a finished one is left and the next completed.
            tapNext();  // completes
            tapNext();  // advances or ends
            // The window is still fading at this point, so another round would record the last
            // line twice.
            if (flag(keys::story_end, c.id)) break;
        }
        harness.stepFrames(frames(0.3) + 2);
        EXPECT_EQ(seen, c.lines);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(window(), nullptr);
        // The next case may use the same id, and a flag left set would end its loop after one
        // line.
        harness.store().setBool(KeyPattern::format(keys::story_end, c.id), false);
    }
}

TEST_F(KaiwaWindowTest, AFileOrIdWithoutLinesShowsNothingAndNeverCallsBack) {
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"other ids only", R"([{"kaiwa_id": 2, "msg": "a"}])"},
        {"not json", "[{\"kaiwa_id\": 1,"},
        {"not an array", R"({"kaiwa_id": 1, "msg": "a"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useStoryFile(c.file);
        // The parser's complaint about the broken files is expected, so it is caught and dropped
        // to keep the test output readable.
        testing::internal::CaptureStderr();
        openStory(1);
        testing::internal::GetCapturedStderr();
        harness.stepFrames(frames(2));
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(ended, 0);
        // The start flag is set even though nothing opens, but the running flag must not stay on,
        // because no window exists that could clear it later.
        EXPECT_TRUE(flag(keys::story_start, 1));
        EXPECT_FALSE(harness.store().getBool(keys::tutorial_kaiwa_tyu, false));
    }
}

TEST_F(KaiwaWindowTest, TheShopKeepersConversationIsMarkedReadAndDimsTheScreen) {
    ShopKaiwa::getInstance()->openKaiwaDialog(layer.get(), 1, "", [this] { ++ended; });
    engine::Node* shop = layer->getChildByName("ShopKaiwaLayer");
    ASSERT_NE(shop, nullptr);
    auto* background = shop->getChildByName<engine::ui::Panel>("Panel_bg");
    EXPECT_GT(background->getBackgroundColorOpacity(), 0);
    // The running flag belongs to the story's conversations; the shop keeper's leaves it alone.
    EXPECT_FALSE(harness.store().getBool(keys::tutorial_kaiwa_tyu, false));
    harness.stepFrames(frames(1.0) + 1);
    auto* next = background->getChildByName("btn_next");
    // The shipped file is used here, so the number of taps is not fixed. Each round waits long
    // enough for the fade to finish, and the loop stops on the callback, before the removed button
    // could be tapped again.
    for (int guard = 0; guard < 40 && !ended; ++guard) {
        harness.tap(centreOf(next));
        harness.stepFrames(frames(0.3) + 2);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(flag(keys::shop_kaiwa_end, 1));
    // Reloading drops what is only in memory, so the flag must have reached the disk.
    harness.reloadStore();
    EXPECT_TRUE(flag(keys::shop_kaiwa_end, 1));
}

}  // namespace
