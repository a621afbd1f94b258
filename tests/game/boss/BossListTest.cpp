// The boss list played through the real game scene from prepared stores:
// which bosses it lists and how, spending a ticket (and what reaches the
// disk at each step), refusals, the buy button and the tutorial's spotlight.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/boss/BossListFixture.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace kk::testing {
namespace {

class BossSceneTest : public BossListTest {
protected:
    void openBossList() {
        openTab(4);
        ASSERT_NE(bossList(), nullptr);
        ASSERT_TRUE(bossList()->isListBuilt());
    }
};

TEST_F(BossSceneTest, ListsTheStageBossAndTheRandomBossesWithTickets) {
    struct Row {
        int id;
        std::string name;
        std::string tickets;
        const char* picture;
        bool stageBackground;
        float fontSize;
    };
    struct Case {
        const char* what;
        int stage;
        std::map<int, int> tickets;
        std::vector<int> challenged;
        int lastBossLevel;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"a stage boss without tickets, never challenged",
         1,
         {},
         {},
         1,
         {{1, "？？？", "x 0", "boss_thumb_unknown.png", true, 30}}},
        {"a challenged stage boss with a long name",
         1,
         {{1, 2}},
         {1},
         1,
         {{1, "野武士头领 赤鬼丸", "x 2", "boss_icon_01.png", true, 17}}},
        {"random bosses only with tickets, in file order, never challenged",
         2,
         {{10, 1}, {9, 3}, {11, 0}, {21, 1}},
         {21},
         1,
         {{2, "？？？", "x 0", "boss_thumb_unknown.png", true, 30},
          {9, "提灯小僧", "x 3", "boss_thumb_unknown.png", false, 30},
          {10, "化猫 三毛", "x 1", "boss_thumb_unknown.png", false, 30},
          {21, "幻之金翅鸟", "x 1", "boss_icon_21.png", false, 30}}},
        {"the last stage's boss at level 4",
         9,
         {{22, 1}},
         {22},
         4,
         {{22, "八岐大蛇Lv4", "x 1", "boss_icon_22.png", true, 17}}},
        {"the last stage's boss at level 1 keeps its plain name",
         9,
         {},
         {22},
         1,
         {{22, "八岐大蛇", "x 0", "boss_icon_22.png", true, 30}}},
        {"a random boss whose name passes six characters",
         3,
         {{18, 1}},
         {18},
         1,
         {{3, "？？？", "x 0", "boss_thumb_unknown.png", true, 30},
          {18, "牛鬼", "x 1", "boss_icon_18.png", false, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(1000, 1);
        store().setInt(keys::now_stage, c.stage);
        store().setInt(keys::boss_9_level, c.lastBossLevel);
        for (auto [id, count] : c.tickets) setInt(keys::boss_ticket, id, count);
        for (int id : c.challenged) setSeen(id);
        store().flush();
        start();
        openBossList();
        ASSERT_EQ(bossList()->getList()->getItems().size(), c.rows.size());
        for (size_t k = 0; k < c.rows.size(); ++k) {
            const Row& row = c.rows[k];
            SCOPED_TRACE("row " + std::to_string(k));
            engine::Node* window = entryWindow(k);
            auto* name = window->getChildByName<engine::ui::Text>("txt_name");
            EXPECT_EQ(name->getString(), row.name);
            EXPECT_FLOAT_EQ(name->getFontSize(), row.fontSize);
            EXPECT_EQ(textOf(entryButton(k), "txt_num"), row.tickets);
            EXPECT_TRUE(shows(window->getChildByName("boss_img"), row.picture));
            EXPECT_EQ(window->getChildByName("bg_stage")->isVisible(), row.stageBackground);
            EXPECT_EQ(window->getChildByName("bg_randam")->isVisible(), !row.stageBackground);
            EXPECT_EQ(entryButton(k)->getTag(), row.id);
            EXPECT_TRUE(entryButton(k)->isPressedActionEnabled());
        }
        restartProcess();
        for (int id = 1; id <= 22; ++id) {
            setInt(keys::boss_ticket, id, 0);
            store().setBool(KeyPattern::format(keys::boss_battle_seen, id), false);
        }
    }
}

TEST_F(BossSceneTest, SlidesUpOnceAndTheNamesFitTheirRow) {
    prepare(1000, 1);
    setSeen(1);
    store().flush();
    start();
    TabRequest::send(4);
    BossScene* panel = bossList();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMain()->getName(), "main");
    EXPECT_EQ(panel->getMain()->getOpacity(), 0);
    EXPECT_EQ(panel->getMain()->getChildByName("Panel_scroll")->getPosition(),
              engine::Vec2(0, -1136));
    harness_->stepSeconds(0.4);
    EXPECT_EQ(panel->getMain()->getChildByName("Panel_scroll")->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getMain()->getOpacity(), 255);
    EXPECT_EQ(panel->getList()->getItems().size(), 1u) << "built more than once";
    // The dropped size keeps the longest stage name clear of the button.
    auto* name = entryWindow(0)->getChildByName<engine::ui::Text>("txt_name");
    const engine::Rect nameBox = name->getBoundingBox();
    EXPECT_LT(nameBox.maxX(), entryButton(0)->getBoundingBox().minX());
}

TEST_F(BossSceneTest, SpendingATicketStartsTheBattleInOneFlush) {
    prepare(1000, 1);
    setInt(keys::boss_ticket, 1, 2);
    store().flush();
    start();
    openBossList();
    recordEvents();
    tap(entryButton(0));
    EXPECT_EQ(openMessage(bossList()), "消耗一张券与BOSS战斗吗？");
    EXPECT_EQ(played.back(), "select.mp3");
    engine::Node* dialog =
        bossList()->getChildren().back()->getChildByName("Panel_bg")->getChildByName("dialog");
    tap(dialog->getChildByName("btn_yes"));
    // Before the step runs nothing has moved, on disk or in the store.
    EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::boss_ticket, 1)), 2);
    EXPECT_FALSE(onDisk().getBool(keys::boss_battle));
    harness_->stepSeconds(0.2);

    EXPECT_EQ(seen, (std::vector<std::string>{"tab_change", "boss_battle"}));
    EXPECT_EQ(scene()->currentPanel, nullptr) << "the battlefield tab closes the list";
    // The crash right after: the disk holds the spent ticket with everything
    // that marks the battle started.
    harness_->reloadStore();
    EXPECT_EQ(store().getInt(KeyPattern::format(keys::boss_ticket, 1)), 1);
    EXPECT_TRUE(store().getBool(keys::boss_battle));
    EXPECT_EQ(store().getInt(keys::boss_id), 1);
    EXPECT_TRUE(store().getBool(KeyPattern::format(keys::boss_battle_seen, 1)));
    EXPECT_TRUE(store().getBool(keys::story_9_end_last));
    EXPECT_EQ(store().getInt(keys::tab_change), 3);
}

TEST_F(BossSceneTest, AnsweringNoOrHoldingNoTicketSpendsNothing) {
    prepare(1000, 1);
    setInt(keys::boss_ticket, 9, 1);
    setInt(keys::boss_ticket, 1, 0);
    store().flush();
    start();
    openBossList();
    recordEvents();

    tap(entryButton(0));
    EXPECT_EQ(openMessage(bossList()), "没有BOSS券。");
    answer(bossList(), "btn_ok");
    tap(entryButton(1));
    answer(bossList(), "btn_no");
    harness_->stepSeconds(0.3);

    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(scene()->currentPanel, bossList());
    EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::boss_ticket, 9)), 1);
    EXPECT_FALSE(onDisk().getBool(keys::boss_battle));
}

TEST_F(BossSceneTest, ACountBelowZeroIsNeverWritten) {
    prepare(1000, 1);
    start();
    openBossList();
    bossList()->useTicket(1);
    EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::boss_ticket, 1)), 0);
}

// The ticket picture on a row's button is only drawn: the list opens and
// works without it, and names it the first time it is built without it.
TEST_F(BossSceneTest, ARowWithoutItsTicketPictureOpensAndNamesIt) {
    layouttest::LayoutOverrides overrides;
    prepare(1000, 1);
    start();
    overrides.install();
    const std::string path = "Panel_bg/Panel_window/btn_item/img_ticket";
    overrides.writeRenamed(BossScene::kRowLayout, path);
    for (const bool first : {true, false}) {
        ::testing::internal::CaptureStderr();
        openBossList();
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string line =
            std::string(BossScene::kRowLayout) + ": missing node \"" + path + "\"";
        EXPECT_EQ(said.find(line) != std::string::npos, first) << said;
        openTab(3);
    }
}

TEST_F(BossSceneTest, TheBuyButtonOpensTheShopTab) {
    prepare(1000, 1);
    start();
    openBossList();
    played.clear();
    tap(bossList()->getBuyButton());
    EXPECT_EQ(played.front(), "select.mp3");
    EXPECT_EQ(onDisk().getInt(keys::tab_change), 2);
    EXPECT_EQ(bossList(), nullptr);
    EXPECT_NE(scene()->currentPanel, nullptr);
}

TEST_F(BossSceneTest, TheTutorialPointsAtTheFirstRowUntilItIsTapped) {
    prepare(1000, 1);
    store().setBool(keys::tutorial_tyu, true);
    store().setBool(keys::story_9_end_last, false);
    setInt(keys::boss_ticket, 1, 1);
    store().flush();
    start();
    openBossList();
    harness_->stepSeconds(0.6);
    ASSERT_TRUE(bossList()->isSpotlightOpen());
    Blackout* spotlight = Blackout::getInstance();
    ASSERT_NE(spotlight->getOverlay(), nullptr);
    const engine::Rect hole = spotlight->getHole();
    EXPECT_EQ(hole, engine::Rect(440, 880, 150, 90));
    EXPECT_FLOAT_EQ(spotlight->getDuration(), 0.5f);
    // The hole frames the first row's button, where the finger points.
    engine::ui::Button* button = entryButton(0);
    const engine::Size size = button->getContentSize();
    const engine::Vec2 low = button->convertToWorldSpace({0, 0});
    const engine::Vec2 high = button->convertToWorldSpace({size.width, size.height});
    EXPECT_GE(low.x, hole.minX());
    EXPECT_GE(low.y, hole.minY());
    EXPECT_LE(high.x, hole.maxX());
    EXPECT_LE(high.y, hole.maxY());

    tap(button);
    EXPECT_FALSE(bossList()->isSpotlightOpen());
    EXPECT_EQ(spotlight->getOverlay(), nullptr);
    EXPECT_EQ(openMessage(bossList()), "消耗一张券与BOSS战斗吗？");
}

TEST_F(BossSceneTest, NoSpotlightOnceTheFirstBattleWasStarted) {
    prepare(1000, 1);
    store().setBool(keys::tutorial_tyu, true);
    setInt(keys::boss_ticket, 1, 1);
    store().flush();
    start();
    openBossList();
    harness_->stepSeconds(0.6);
    EXPECT_FALSE(bossList()->isSpotlightOpen());
    EXPECT_EQ(Blackout::getInstance()->getOverlay(), nullptr);
}

TEST_F(BossSceneTest, TheBossListIsRefusedDuringABossBattle) {
    prepare(1000, 1);
    start();
    store().setBool(keys::boss_battle, true);
    TabRequest::send(4);
    harness_->stepSeconds(0.4);
    EXPECT_EQ(bossList(), nullptr);
}

TEST_F(BossSceneTest, CountsCharactersNotBytes) {
    struct Case {
        const char* text;
        size_t characters;
    };
    for (const Case& c : {Case{"？？？", 3}, Case{"八岐大蛇Lv4", 7}, Case{"abc", 3}, Case{"", 0}})
        EXPECT_EQ(BossScene::characters(c.text), c.characters) << c.text;
}

}  // namespace
}  // namespace kk::testing
