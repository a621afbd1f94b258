// The story conversations on the real game scene: what the end of each one
// does to the field, the tab bar, the spotlight and the store, the end saved
// in one flush with its read mark, a conversation cut short replayed from its
// first line, and the tutorial played from a fresh start by tapping what the
// story points at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/backend/HeadlessRenderer.h"
#include "game/app/AppDelegate.h"
#include "game/rules/JsonReader.h"
#include "game/story/StoryKaiwa.h"
#include "game/story/StoryTutorial.h"
#include "game/story/StoryWindows.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {
namespace {

class StoryConversationsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        StoryKaiwa::destroyInstance();
        StoryTutorial::install();
    }
    void TearDown() override {
        MenuTest::TearDown();
        StoryWindows::reset();
        StoryKaiwa::destroyInstance();
    }

    // A tutorial under way: conversations up to `lastEnded` read, with the heads given.
    void startTutorialAt(int lastEnded, double heads = 0,
                         const std::function<void()>& alsoStored = {}) {
        preparePastTutorial(1, 0);
        for (int tab = 1; tab <= 5; ++tab)
            store().setBool(KeyPattern::format(keys::navbar_visible, tab), tab == 3);
        for (int n = lastEnded + 1; n <= 9; ++n) {
            store().setBool(KeyPattern::format(keys::story_start, n), false);
            store().setBool(KeyPattern::format(keys::story_end, n), false);
        }
        store().setBool(keys::story_9_end_last, false);
        store().setBool(keys::tutorial_tyu, true);
        store().setDouble(keys::money, heads);
        if (alsoStored) alsoStored();
        store().flush();
        start();
    }
    engine::Node* conversation() const { return harness_->findNode("StoryKaiwaLayer"); }
    // Taps the next button until the last line is read; the window still fades.
    void readToTheEnd(int id) {
        harness_->stepSeconds(1.0);
        const std::string& read = KeyPattern::format(keys::story_end, id);
        for (int taps = 0; taps < 60 && !store().getBool(read, false); ++taps)
            harness_->tapNode("btn_next");
        ASSERT_TRUE(store().getBool(read, false)) << "conversation " << id << " did not end";
    }
    // Lines of a conversation in the shipped file.
    static std::vector<std::string> shippedLines(int id) {
        std::vector<std::string> lines;
        auto file = JsonReader::parseFile(StoryKaiwa::kConversations);
        for (const auto& line : JsonReader::items(file))
            if (JsonReader::readInt(line, "kaiwa_id") == id)
                lines.push_back(JsonReader::readString(line, "msg"));
        return lines;
    }
};

TEST_F(StoryConversationsTest, EachConversationsEndMovesTheTutorialOn) {
    enum Pointing { kNone, kField, kTab };
    struct Case {
        int id;
        int lockedAfter;  // 1 locked, 0 free, -1 left as it was
        int soldiers;     // -1: the count stays
        std::vector<int> tabsShown;
        Pointing pointing;
        int tab;
    } cases[] = {
        {1, 1, 1, {}, kNone, 0},  {2, 0, -1, {}, kField, 0}, {3, -1, 10, {}, kNone, 0},
        {4, 1, -1, {1}, kTab, 1}, {5, 0, 20, {}, kNone, 0},  {6, 1, -1, {}, kTab, 1},
        {7, 0, -1, {}, kNone, 0}, {8, 1, -1, {2}, kTab, 2},  {9, 1, -1, {4, 5}, kTab, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("conversation " + std::to_string(c.id));
        startTutorialAt(c.id - 1);
        // A start under the last conversation's spotlight points there again;
        // this case opens the next conversation itself.
        harness_->stepSeconds(1.2);
        Blackout::getInstance()->removeLoading(true);
        scene()->stageBannerHold = true;
        // The opposite of what the end leaves, so that the end is seen.
        scene()->tapLocked = c.lockedAfter != 1;
        store().setInt(keys::enemy_balance_cnt, 5);
        scene()->kaiwa(c.id);
        ASSERT_NE(conversation(), nullptr);
        EXPECT_TRUE(store().getBool(keys::tutorial_kaiwa_tyu));
        readToTheEnd(c.id);
        harness_->stepSeconds(0.4 + 0.6);  // the fade-out, then any spotlight in place

        EXPECT_EQ(conversation(), nullptr);
        EXPECT_EQ(scene()->tapLocked, c.lockedAfter == 1 || c.lockedAfter == -1);
        if (c.id == 1) {
            EXPECT_FALSE(scene()->stageBannerHold);
        }
        auto disk = onDisk();
        EXPECT_TRUE(disk.getBool(KeyPattern::format(keys::story_end, c.id), false));
        EXPECT_FALSE(disk.getBool(keys::tutorial_kaiwa_tyu, true));
        EXPECT_EQ(disk.getInt(keys::enemy_balance_cnt, 0), c.soldiers < 0 ? 5 : c.soldiers);
        for (int tab : c.tabsShown) {
            EXPECT_TRUE(disk.getBool(KeyPattern::format(keys::navbar_visible, tab), false)) << tab;
            auto* button = scene()
                               ->mainLayout->getChildByName("navbar")
                               ->getChildByName("Panel_bg")
                               ->getChildByName("btn" + std::to_string(tab));
            EXPECT_TRUE(button->isVisible()) << tab;
        }
        Blackout* spotlight = Blackout::getInstance();
        EXPECT_EQ(spotlight->getOverlay() != nullptr, c.pointing != kNone);
        if (c.pointing == kField) {
            EXPECT_EQ(spotlight->getHole(), engine::Rect(0, 250, 640, 700));
            EXPECT_FALSE(spotlight->isWithFinger());
        }
        if (c.pointing == kTab) {
            const engine::Rect tab = NavBarLayer::getInstance()->getButtonRect(c.tab);
            EXPECT_EQ(spotlight->getHole(), tab);
            EXPECT_TRUE(spotlight->isWithFinger());
            EXPECT_EQ(spotlight->getFinger()->getPosition(),
                      engine::Vec2(tab.maxX() - 20, tab.maxY() - 20));
        }
        Blackout::destroyInstance();
        StoryKaiwa::destroyInstance();
        restartProcess();
    }
}

// A process killed at any moment after the last line keeps what the end
// changes together with the mark that the conversation was read: no player is
// left with the story moved on and no tab to tap, or with no soldiers.
TEST_F(StoryConversationsTest, ARestartInTheTutorialTakesItsNextStepAgain) {
    const std::string skill = KeyPattern::format(keys::player_skil_level, 1, 1);
    const std::string ticket = KeyPattern::format(keys::boss_ticket, 1);
    const struct {
        const char* what;
        int lastEnded;
        std::string doneKey;  // the step the story waits for, already taken (or empty)
        int opens;            // the conversation that opens, or 0
        int pointedTab;       // the tab pointed at, or 0
    } cases[] = {
        {"the skill bought, the field not yet back", 6, skill, 7, 0},
        {"the skill not yet bought", 6, "", 0, 1},
        {"the ticket not yet bought", 8, "", 0, 2},
        {"the ticket bought", 8, ticket, 9, 0},
        {"the field tap still to come", 3, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restartProcess();
        Blackout::destroyInstance();
        startTutorialAt(c.lastEnded, 0, [&] {
            store().setInt(skill, 0);
            store().setInt(ticket, 0);
            if (!c.doneKey.empty()) store().setInt(c.doneKey, 1);
        });
        harness_->stepSeconds(1.2);
        EXPECT_TRUE(scene()->tutorialRunning);
        EXPECT_EQ(conversation() != nullptr, c.opens != 0);
        if (c.opens) {
            EXPECT_EQ(store().getInt(keys::tutorial_kaiwa_tyu_id), c.opens);
        }
        Blackout* spotlight = Blackout::getInstance();
        EXPECT_EQ(spotlight->getOverlay() != nullptr, c.pointedTab != 0);
        if (c.pointedTab) {
            EXPECT_EQ(spotlight->getHole(),
                      NavBarLayer::getInstance()->getButtonRect(c.pointedTab));
        }
    }
}

TEST_F(StoryConversationsTest, ARestartAfterTheLastConversationEndsTheTutorial) {
    // The first boss battle was cut short by the end of the process (its
    // ticket is lost with it): the game goes on past the tutorial.
    startTutorialAt(9, 0, [] { store().setBool(keys::story_9_end_last, true); });
    harness_->stepSeconds(1.2);
    EXPECT_FALSE(scene()->tutorialRunning);
    EXPECT_FALSE(scene()->tapLocked);
    EXPECT_FALSE(onDisk().getBool(keys::tutorial_tyu, true));
    EXPECT_EQ(Blackout::getInstance()->getOverlay(), nullptr);
}

TEST_F(StoryConversationsTest, AConversationsMarksCarryTheHeadsItCountedOn) {
    startTutorialAt(7, 0);
    TopBarLayer::getInstance()->setMoney(120);  // earned since the last save
    scene()->kaiwa(8);
    harness_->stepSeconds(0.5);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 120) << "opened";
    TopBarLayer::getInstance()->setMoney(5);
    readToTheEnd(8);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 125) << "read";
}

TEST_F(StoryConversationsTest, TheEndIsSavedInTheFlushOfItsReadMark) {
    struct Case {
        int id;
        const char* key;
        int tab;
        int soldiers;
    } cases[] = {
        {1, nullptr, 0, 1},
        {3, nullptr, 0, 10},
        {4, keys::navbar_visible, 1, -1},
        {5, nullptr, 0, 20},
        {8, keys::navbar_visible, 2, -1},
        {9, keys::navbar_visible, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("conversation " + std::to_string(c.id));
        startTutorialAt(c.id - 1);
        scene()->kaiwa(c.id);
        readToTheEnd(c.id);
        // No frame has run since the last tap: the window has only begun to fade.
        auto disk = onDisk();
        EXPECT_TRUE(disk.getBool(KeyPattern::format(keys::story_end, c.id), false));
        if (c.key) {
            EXPECT_TRUE(disk.getBool(KeyPattern::format(c.key, c.tab), false));
        }
        if (c.soldiers >= 0) {
            EXPECT_EQ(disk.getInt(keys::enemy_balance_cnt, 0), c.soldiers);
        }
        Blackout::destroyInstance();
        StoryKaiwa::destroyInstance();
        restartProcess();
    }
}

TEST_F(StoryConversationsTest, AConversationCutShortPlaysAgainFromItsFirstLine) {
    startTutorialAt(3, 60);
    scene()->kaiwa(4);
    harness_->stepSeconds(1.0);
    harness_->tapNode("btn_next");  // completes the first line
    harness_->tapNode("btn_next");  // on to the second
    const auto lines = shippedLines(4);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(StoryKaiwa::getInstance()->getLineText(), lines[1]);

    StoryKaiwa::destroyInstance();
    restartProcess();
    EXPECT_TRUE(store().getBool(keys::tutorial_kaiwa_tyu));
    EXPECT_EQ(store().getInt(keys::tutorial_kaiwa_tyu_id), 4);
    start();
    ASSERT_NE(conversation(), nullptr);
    EXPECT_EQ(StoryKaiwa::getInstance()->getLineText(), lines[0]);
    readToTheEnd(4);
    harness_->stepSeconds(1.0);
    EXPECT_TRUE(store().getBool(KeyPattern::format(keys::navbar_visible, 1)));
    EXPECT_NE(Blackout::getInstance()->getOverlay(), nullptr);
}

TEST_F(StoryConversationsTest, TheFieldTapThatStartsTheThirdFadesTheSpotlightAway) {
    startTutorialAt(2);
    Blackout::getInstance()->openLoading(scene(), {0, 250, 640, 700}, 0.5f, false, {}, [] {});
    harness_->stepSeconds(0.6);
    harness_->tap({320, 600});
    harness_->stepSeconds(0.6);
    EXPECT_EQ(Blackout::getInstance()->getOverlay(), nullptr);
    EXPECT_EQ(harness_->findNode(Blackout::kOverlayName), nullptr);
    harness_->stepSeconds(0.5);
    EXPECT_NE(conversation(), nullptr);
    EXPECT_TRUE(store().getBool(KeyPattern::format(keys::story_start, 3)));
}

// A player tapping the field as fast as he can when a conversation opens: the taps that go on
// after the window is up land on the field, not on the window, so none of them reads a line for
// him; a touch that began before the window opened ends without a word. Then a tap on the
// window while a line is revealed shows the whole line, and only the next tap goes on.
TEST_F(StoryConversationsTest, RapidFieldTapsNeverReadAConversationForThePlayer) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    startTutorialAt(5, 120);
    harness_->stepSeconds(0.5);
    const engine::Vec2 field{320, 600};
    harness_->touchDown({320, 840}, 1);  // a second finger resting where the window will be
    for (int i = 0; i < 40; ++i) {       // ten taps a second for four seconds
        harness_->touchDown(field);
        harness_->stepFrames(2);
        harness_->touchUp(field);
        harness_->stepFrames(4);
    }
    ASSERT_NE(conversation(), nullptr) << "the taps did not open the sixth conversation";
    harness_->touchUp({320, 840}, 1);
    harness_->stepFrames(1);
    StoryKaiwa* window = StoryKaiwa::getInstance();
    const std::vector<std::string> lines = shippedLines(6);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(window->getLineText(), lines[0]) << "a tap that was not on the window moved it on";
    EXPECT_EQ(window->getShownText(), lines[0]);
    renderer.renderScene();
    const auto file = std::filesystem::temp_directory_path() / "kaiwa_under_rapid_taps.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("conversation opened under rapid taps: %s\n", file.string().c_str());

    harness_->tapNode("btn_next");
    EXPECT_EQ(window->getLineText(), lines[1]);
    harness_->stepSeconds(0.1);
    ASSERT_TRUE(window->isRevealing());
    harness_->tapNode("btn_next");
    EXPECT_FALSE(window->isRevealing());
    EXPECT_EQ(window->getLabel()->getString(), lines[1]) << "a tap while revealing shows the line";
    harness_->tapNode("btn_next");
    EXPECT_NE(window->getLineText(), lines[1]) << "the second tap goes on";
}

}  // namespace
}  // namespace kk::testing
