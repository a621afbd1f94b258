// The status screen played through the real game scene from prepared stores:
// buying fighters, fighter levels and skill levels, refusals, the prestige
// row, the tutorial's spotlights and what reaches the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/ParticleSystemQuad.h"
#include "tests/game/menus/DamagedPanelLayouts.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {
namespace {

class StatusSceneTest : public MenuTest {
protected:
    void openStatus() {
        openTab(1);
        ASSERT_NE(status(), nullptr);
    }
    // A node of the dialog opened last over the panel.
    engine::Node* dialogButton(const char* name) const {
        engine::Node* root = status()->getChildren().back().get();
        return root->getChildByName("Panel_bg")->getChildByName("dialog")->getChildByName(name);
    }
    std::vector<std::string> seen;
    void recordEvents() {
        GameScene::setEventObserver(
            [this](GameScene&, std::string_view name) { seen.emplace_back(name); });
    }
};

TEST_F(StatusSceneTest, OpensOnTheSamuraiAfterSlidingUp) {
    prepare(1000, 3);
    start();
    TabRequest::send(1);
    StatusScene* panel = status();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), GameScene::kOrderMenuPanel);
    EXPECT_EQ(panel->getMain()->getName(), "main");
    EXPECT_EQ(panel->getChildrenCount(), 1u) << "built twice";
    EXPECT_EQ(panel->getMain()->getPosition(), engine::Vec2(0, -1136));
    harness_->stepSeconds(0.4);
    EXPECT_EQ(panel->getMain()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getMain()->getOpacity(), 255);

    EXPECT_TRUE(panel->getSubLayer(0)->isVisible());
    EXPECT_FALSE(panel->getSubLayer(1)->isVisible());
    EXPECT_FALSE(panel->getSubLayer(2)->isVisible());
    EXPECT_EQ(textOf(window(0), "txt_level"), "Lv. 3");
    EXPECT_EQ(textOf(window(0), "txt_speed"), "点击攻击1次");
    EXPECT_EQ(textOf(levelUp(0), "txt_title"), "▲ Lv. 4");
    // Five samurai skills; the second unlocks at level 8.
    EXPECT_NE(row(0, 4), nullptr);
    EXPECT_EQ(row(0, 5), nullptr);
    EXPECT_EQ(textOf(skillButton(0, 1), "txt_lv"), "Lv. 8解锁");
    EXPECT_FALSE(skillButton(0, 1)->isTouchEnabled());
    EXPECT_EQ(textOf(row(0, 0), "txt_name"), "必杀·居合一闪");
    EXPECT_EQ(textOf(skillButton(0, 0), "txt_lv"), "获得");
    EXPECT_EQ(textOf(skillButton(0, 0), "txt_kin"), "¥60");
}

TEST_F(StatusSceneTest, BuyingTheNinjaPutsHimOnTheField) {
    prepare(1000, 1);
    start();
    recordEvents();
    openStatus();
    EXPECT_FALSE(scene()->ninja->isVisible());
    tapFighterTab(1);
    EXPECT_TRUE(status()->getSubLayer(1)->isVisible());
    EXPECT_FALSE(status()->getSubLayer(0)->isVisible());
    EXPECT_EQ(textOf(levelUp(1), "txt_title"), "获得");
    EXPECT_EQ(textOf(levelUp(1), "txt_kin"), "¥300");

    played.clear();
    seen.clear();
    tap(levelUp(1));
    EXPECT_EQ(storedInt(keys::player_level, 2), 1);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 700);
    EXPECT_EQ(textOf(levelUp(1), "txt_title"), "▲ Lv. 2");
    EXPECT_EQ(textOf(levelUp(1), "txt_kin"), "¥408");
    EXPECT_TRUE(scene()->ninja->isVisible());
    EXPECT_TRUE(levelUp(1)->isEnabled());
    EXPECT_EQ(played.front(), "levelup.mp3");
    EXPECT_EQ(seen, std::vector<std::string>{events::player_status});
    // The level-up sparkle rises from the fighter shown on the panel.
    engine::Node* fighter = status()->getSubLayer(1)->getChildByName("player");
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(fighter->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<engine::ParticleSystemQuad*>(fighter->getChildren()[0].get()), nullptr);
}

TEST_F(StatusSceneTest, LevellingTheSamuraiUnlocksHisSecondSkillAndBuysIt) {
    prepare(5000, 7);
    start();
    recordEvents();
    openStatus();
    engine::ui::Button* eye = skillButton(0, 1);
    EXPECT_FALSE(eye->isTouchEnabled());
    EXPECT_FALSE(eye->isBright());
    EXPECT_EQ(eye->getColor(), (engine::Color3B{128, 128, 128}));

    tap(levelUp(0));  // level 8 for 344
    EXPECT_EQ(storedInt(keys::player_level, 1), 8);
    EXPECT_EQ(textOf(window(0), "txt_level"), "Lv. 8");
    EXPECT_EQ(textOf(levelUp(0), "txt_title"), "▲ Lv. 9");
    EXPECT_EQ(textOf(levelUp(0), "txt_kin"), "¥464");
    EXPECT_TRUE(eye->isTouchEnabled());
    EXPECT_EQ(eye->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(textOf(eye, "txt_lv"), "获得");
    EXPECT_EQ(textOf(eye, "txt_kin"), "¥800");

    seen.clear();
    seen.clear();
    tap(eye);
    EXPECT_EQ(storedInt(keys::player_skil_level, 1, 2), 1);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 5000 - 344 - 800);
    EXPECT_EQ(textOf(eye, "txt_lv"), "▲ Lv. 2");
    EXPECT_EQ(textOf(eye, "txt_kin"), "¥1,360");
    EXPECT_EQ(textOf(row(0, 1), "txt_level"), "Lv. 1");
    EXPECT_EQ(textOf(window(0), "txt_crit"), "0.25%");
    EXPECT_TRUE(store().getBool(keys::open_skil_panel));
    EXPECT_EQ(seen, std::vector<std::string>{events::skil_panel_open});

    // The skill panel opens only with the first skill ever learned.
    seen.clear();
    tap(eye);
    EXPECT_EQ(storedInt(keys::player_skil_level, 1, 2), 2);
    EXPECT_TRUE(seen.empty());
}

// The purchase and the heads it cost leave in one flush: a process that dies
// right after the tap keeps both or neither.
TEST_F(StatusSceneTest, APurchaseSurvivesACrashWithItsPrice) {
    struct Case {
        const char* what;
        int tab;       // fighter tab
        int skillRow;  // -1: the fighter's level-up button
        const char* levelKey;
        int a, b;
        int level;
        double heads;
    };
    const Case cases[] = {
        {"ninja acquired", 1, -1, keys::player_level, 2, 0, 1, 700},
        {"samurai level", 0, -1, keys::player_level, 1, 0, 8, 1000 - 344},
        {"samurai special move", 0, 0, keys::player_skil_level, 1, 1, 1, 1000 - 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(1000, 7);
        start();
        openStatus();
        if (c.tab) tapFighterTab(c.tab);
        tap(c.skillRow < 0 ? levelUp(c.tab) : skillButton(c.tab, c.skillRow));
        // The crash: nothing saved later reaches the disk.
        harness_->reloadStore();
        const std::string key =
            c.b ? KeyPattern::format(c.levelKey, c.a, c.b) : KeyPattern::format(c.levelKey, c.a);
        EXPECT_EQ(store().getInt(key), c.level);
        EXPECT_DOUBLE_EQ(store().getDouble(keys::money), c.heads);
        restartProcess();
    }
}

TEST_F(StatusSceneTest, TooFewHeadsRefusesAndSpendsNothing) {
    struct Case {
        const char* what;
        int skillRow;  // -1: level-up button
        const char* message;
    };
    const Case cases[] = {
        {"fighter level", -1, "首级不足。"},
        {"skill level", 0, "所需首级不足。"},
        {"prestige", 4, "所需首级不足。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(20, 40);
        start();
        openStatus();
        engine::ui::Button* button = c.skillRow < 0 ? levelUp(0) : skillButton(0, c.skillRow);
        played.clear();
        tap(button);
        EXPECT_EQ(openMessage(status()), c.message);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(storedInt(keys::player_level, 1), 40);
        EXPECT_EQ(storedInt(keys::player_skil_level, 1, 1), 0);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 20);
        EXPECT_EQ(std::count(played.begin(), played.end(), "levelup.mp3"), 0);
        answer(status(), "btn_ok");
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(openMessage(status()), "");
        restartProcess();
    }
}

TEST_F(StatusSceneTest, LastLevelsShowTheirEnd) {
    prepare(1e12, 98);
    store().setInt(KeyPattern::format(keys::player_skil_level, 1, 1), 19);
    store().flush();
    start();
    openStatus();
    EXPECT_EQ(textOf(levelUp(0), "txt_title"), "▲ Lv. 99");
    tap(levelUp(0));
    EXPECT_EQ(storedInt(keys::player_level, 1), 99);
    EXPECT_EQ(textOf(levelUp(0), "txt_title"), "最大等级");
    EXPECT_EQ(textOf(levelUp(0), "txt_kin"), "");
    EXPECT_FALSE(levelUp(0)->isBright());
    EXPECT_FALSE(levelUp(0)->isTouchEnabled());

    engine::ui::Button* special = skillButton(0, 0);
    EXPECT_EQ(textOf(special, "txt_lv"), "▲ Lv. 20");
    EXPECT_EQ(textOf(special, "txt_kin"), "¥715m");
    tap(special);
    EXPECT_EQ(storedInt(keys::player_skil_level, 1, 1), 20);
    EXPECT_EQ(textOf(special, "txt_lv"), "Lv. MAX");
    EXPECT_EQ(textOf(special, "txt_kin"), "");
    EXPECT_FALSE(special->isTouchEnabled());
    EXPECT_EQ(textOf(row(0, 0), "txt_level"), "Lv. 20");
}

TEST_F(StatusSceneTest, PrestigeRowAsksWithTheRewardAndWaitsForTheRebirth) {
    prepare(1e6, 45, 10, 5);
    start();
    openStatus();
    engine::ui::Button* rebirth = skillButton(0, 4);
    EXPECT_TRUE(rebirth->isTouchEnabled());
    tap(rebirth);
    // (45 - 39) x 500000 + 1 x 500000 + (10 + 5) x 20000
    EXPECT_EQ(textOf(dialogButton("msg")->getParent(), "msg"), "¥3,800,000k");
    EXPECT_FALSE(rebirth->isEnabled());
    answer(status(), "btn_no");
    EXPECT_TRUE(rebirth->isEnabled());
    EXPECT_FALSE(status()->isScheduled(StatusScene::kPrestigeTimer));

    tap(rebirth);
    tap(dialogButton("btn_yes"));
    EXPECT_TRUE(status()->isScheduled(StatusScene::kPrestigeTimer));
    harness_->stepSeconds(0.2);
    // The rebirth ran once: the panel gave way to the battlefield and the
    // heads are the reward asked with, the price not taken.
    EXPECT_EQ(status(), nullptr);
    EXPECT_EQ(store().getInt(keys::tensei_kaisuu), 1);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 3.8e6);
    EXPECT_EQ(storedInt(keys::player_skil_level, 1, 5), 0);
}

TEST_F(StatusSceneTest, DuringABossBattleOnlyThePrestigeIsRefused) {
    prepare(1e9, 45);
    start();
    store().setBool(keys::boss_battle, true);
    openStatus();
    tap(skillButton(0, 4));
    EXPECT_EQ(openMessage(status()), "现在专心与BOSS战斗！");
    EXPECT_TRUE(skillButton(0, 4)->isEnabled());
    answer(status(), "btn_ok");
    tap(levelUp(0));
    EXPECT_EQ(storedInt(keys::player_level, 1), 46);
}

TEST_F(StatusSceneTest, TutorialPointsAtTheLevelUpThenAtTheBattlefield) {
    prepare(1000, 1);
    putTutorialBefore(5);
    store().flush();
    start();
    openStatus();
    Blackout* spotlight = Blackout::getInstance();
    ASSERT_NE(spotlight->getOverlay(), nullptr);
    EXPECT_EQ(spotlight->getOverlay()->getParent(), scene());
    const engine::Size button = levelUp(0)->getContentSize();
    EXPECT_EQ(spotlight->getHole(), engine::Rect(300, 640, button.width, button.height));
    EXPECT_EQ(levelUp(0)->convertToWorldSpace({0, 0}), engine::Vec2(300, 640));
    EXPECT_TRUE(status()->isSpotlightShown());

    tap(levelUp(0));
    EXPECT_EQ(storedInt(keys::player_level, 1), 2);
    EXPECT_FALSE(status()->isSpotlightShown());
    // One purchase is all the story asks for: the button stays off.
    EXPECT_FALSE(levelUp(0)->isEnabled());
    harness_->stepSeconds(0.45);
    const engine::Rect tab3 = NavBarLayer::getInstance()->getButtonRect(3);
    EXPECT_NE(spotlight->getHole(), tab3);
    harness_->stepSeconds(0.1);
    EXPECT_EQ(spotlight->getHole(), tab3);
    EXPECT_TRUE(spotlight->isWithFinger());
}

TEST_F(StatusSceneTest, TutorialPointsAtTheFirstSkillAndLocksTheList) {
    prepare(1000, 2);
    putTutorialBefore(7);
    store().flush();
    start();
    openStatus();
    auto* list = status()->getSubLayer(0)->getChildByName<engine::ui::ListView>("ListView");
    EXPECT_EQ(list->getDirection(), engine::ui::ScrollDirection::NONE);
    EXPECT_FALSE(list->isInertiaScrollEnabled());
    EXPECT_EQ(Blackout::getInstance()->getHole(), engine::Rect(420, 490, 160, 100));
    // The hole frames the special move's button.
    const engine::Size size = skillButton(0, 0)->getContentSize();
    const engine::Vec2 centre =
        skillButton(0, 0)->convertToWorldSpace({size.width / 2, size.height / 2});
    EXPECT_TRUE(engine::Rect(420, 490, 160, 100).containsPoint(centre));

    tap(skillButton(0, 0));
    EXPECT_EQ(storedInt(keys::player_skil_level, 1, 1), 1);
    EXPECT_FALSE(skillButton(0, 0)->isEnabled());
    harness_->stepSeconds(0.6);
    EXPECT_EQ(Blackout::getInstance()->getHole(), NavBarLayer::getInstance()->getButtonRect(3));
}

// The spotlight calls back after its slide, even when another tab has taken
// the panel away in the meantime.
TEST_F(StatusSceneTest, ASpotlightOutlivesThePanelThatOpenedIt) {
    prepare(1000, 1);
    putTutorialBefore(5);
    store().flush();
    start();
    TabRequest::send(1);
    harness_->stepFrames(1);
    ASSERT_NE(Blackout::getInstance()->getOverlay(), nullptr);
    TabRequest::send(5);  // the item list leaves the spotlight up
    EXPECT_EQ(status(), nullptr);
    harness_->stepSeconds(0.3);
    EXPECT_NE(Blackout::getInstance()->getOverlay(), nullptr);
}

// A damaged layout opens no status screen and names what it misses, instead
// of a screen that breaks on the first tap.
TEST_F(StatusSceneTest, DamagedLayoutsOpenNoPanelAndSayWhy) {
    const std::initializer_list<PanelLayoutDamage> damages = {
        {StatusScene::kLayout, "sambtn2", nullptr, R"(missing node "sambtn2")"},
        {StatusScene::kSubLayout, "ListView", "Node",
         R"(node "ListView" is a Node, not a ListView)"},
        {StatusScene::kSubLayout, "window/btn_levelup/txt_kin", nullptr,
         R"(missing node "window/btn_levelup/txt_kin")"},
        {StatusScene::kRowLayout, "Panel_bg/btn_skillevelup/txt_lv", nullptr,
         R"(missing node "Panel_bg/btn_skillevelup/txt_lv")"},
    };
    prepare(1000, 3);
    start();
    expectNoPanelOverEachDamage(
        damages,
        [&] {
            openTab(1);
            return scene()->currentPanel;
        },
        [&] { openTab(3); });
    openTab(1);
    EXPECT_NE(status(), nullptr);
}

}  // namespace
}  // namespace kk::testing
