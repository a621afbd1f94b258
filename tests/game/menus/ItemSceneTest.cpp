// The artifact list played through the real game scene from prepared
// stores: what each owned artifact's row says at its level, the empty list's
// explanation, the levels of the moment the tab was opened, and a damaged
// layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/ui/LocalizedString.h"
#include "tests/game/menus/DamagedPanelLayouts.h"
#include "tests/game/menus/ItemConfigFixture.h"

namespace kk::testing {
namespace {

class ItemSceneTest : public ItemConfigTest {
protected:
    void openItemList() {
        openTab(5);
        ASSERT_NE(itemList(), nullptr);
    }
    static bool shows(engine::Node* sprite, const std::string& file) {
        auto* picture = dynamic_cast<engine::Sprite*>(sprite);
        return picture && picture->getTexture() &&
               picture->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }
};

TEST_F(ItemSceneTest, NothingOwnedShowsWhereArtifactsComeFrom) {
    prepare(1000, 3);
    start();
    TabRequest::send(5);
    ItemScene* panel = itemList();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), GameScene::kOrderMenuPanel);
    EXPECT_EQ(panel->getMain()->getName(), "main");
    EXPECT_EQ(panel->getMain()->getOpacity(), 0);
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, -1136));
    harness_->stepSeconds(0.4);
    EXPECT_TRUE(panel->isListBuilt());
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getMain()->getOpacity(), 255);

    EXPECT_EQ(artifactRows(), 0u);
    const std::string explanation =
        LocalizedString::getInstance()->getString("item_setumei", "<none>");
    EXPECT_NE(explanation, "<none>") << "the string table lacks the explanation";
    EXPECT_EQ(panel->getDescription()->getString(), explanation);
    EXPECT_TRUE(panel->getDescription()->isVisible());
}

// Every owned artifact in id order, whatever order they were won in; the
// effect is the record's text filled with the value of the owned level.
TEST_F(ItemSceneTest, EachOwnedArtifactShowsItsLevelAndEffect) {
    struct Row {
        int id;
        int level;
        const char* name;
        const char* effect;
    };
    const std::vector<Row> rows = {
        {1, 3, "赤鬼的大太刀", "武士的攻击力 +30%"},
        {10, 1, "猫又的铃铛", "忍者的会心率 +0.5%"},
        {17, 7, "玉藻的狐玉", "全员的会心率 +3.5%"},
        {20, 10, "雷神的太鼓", "飞来的首级与BOSS奖励的首级 +75%（四舍五入为整数）"},
        {21, 1, "八岐大蛇的草薙剑", "斩断大蛇的神剑，收藏品级 1（没有战斗效果）"},
    };
    prepare(1000, 3);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) setLevel(it->id, it->level);
    setLevel(2, 0);
    store().flush();
    start();
    openItemList();

    ASSERT_EQ(artifactRows(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row& r = rows[k];
        SCOPED_TRACE(r.id);
        engine::Node* row = artifactRow(k);
        EXPECT_EQ(row->getName(), "Panel_bg");
        EXPECT_EQ(textOf(row, "txt_name"), r.name);
        EXPECT_EQ(textOf(row, "txt_lv"), "lv." + std::to_string(r.level));
        EXPECT_EQ(textOf(row, "txt_level"), r.effect);
        char picture[32];
        std::snprintf(picture, sizeof picture, "artifact_%02d.png", r.id);
        EXPECT_TRUE(shows(row->getChildByName("skil_icon"), picture));
    }
    EXPECT_FALSE(itemList()->getDescription()->isVisible());
}

// The panel reads the levels once: a drop while it is open shows on the next visit.
TEST_F(ItemSceneTest, ALevelWonLaterShowsOnTheNextVisit) {
    prepare(1000, 3);
    setLevel(1, 3);
    store().flush();
    start();
    openItemList();
    setLevel(1, 4);
    harness_->stepSeconds(1);
    ASSERT_EQ(artifactRows(), 1u);
    EXPECT_EQ(textOf(artifactRow(0), "txt_lv"), "lv.3");
    EXPECT_EQ(textOf(artifactRow(0), "txt_level"), "武士的攻击力 +30%");

    openTab(3);
    openItemList();
    ASSERT_EQ(artifactRows(), 1u);
    EXPECT_EQ(textOf(artifactRow(0), "txt_lv"), "lv.4");
    EXPECT_EQ(textOf(artifactRow(0), "txt_level"), "武士的攻击力 +45%");
}

// The list only reads: opening it leaves the store as it was, and taps on the
// panel reach neither the battlefield nor anything else.
TEST_F(ItemSceneTest, TapsOnTheListStayOnThePanel) {
    prepare(1000, 3);
    setLevel(4, 2);
    store().flush();
    start();
    openItemList();
    played.clear();
    harness_->tap({320, 500});
    harness_->tap({320, 850});
    harness_->stepFrames(2);
    EXPECT_EQ(std::count(played.begin(), played.end(), "katana-slash2.mp3"), 0)
        << "the samurai struck through the panel";
    EXPECT_EQ(itemList(), scene()->currentPanel);
    EXPECT_EQ(store().getInt(KeyPattern::format(keys::artifact_lv, 4)), 2);
}

TEST_F(ItemSceneTest, ADamagedLayoutOpensNoPanelAndSaysWhatIsMissing) {
    const std::initializer_list<PanelLayoutDamage> damages = {
        {ItemScene::kLayout, "Panel_scroll/Panel_ui/ListView", "Node",
         R"(node "Panel_scroll/Panel_ui/ListView" is a Node, not a ListView)"},
        {ItemScene::kLayout, "Panel_scroll/Panel_main/lbl_setumei", nullptr,
         R"(missing node "Panel_scroll/Panel_main/lbl_setumei")"},
        {ItemScene::kRowLayout, "Panel_bg/txt_lv", nullptr, R"(missing node "Panel_bg/txt_lv")"},
        {ItemScene::kRowLayout, "Panel_bg/skil_icon", "Node",
         R"(node "Panel_bg/skil_icon" is a Node, not a Sprite)"},
    };
    prepare(1000, 3);
    setLevel(1, 1);
    store().flush();
    start();
    expectNoPanelOverEachDamage(
        damages,
        [&] {
            openTab(5);
            return scene()->currentPanel;
        },
        [&] { openTab(3); });
    openItemList();
    EXPECT_EQ(artifactRows(), 1u);
}

}  // namespace
}  // namespace kk::testing
