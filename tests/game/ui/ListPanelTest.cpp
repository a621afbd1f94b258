// The frame of the list screens, on a panel of its own over the artifact
// list's layouts: the entrance fills the list once and says when the scroll
// is up, every row is a fresh "Panel_bg" out of its layout, and a damaged
// layout (the panel's, or a row's) opens no panel and is named, while a node
// a row only draws is named once and the panel still opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/LayoutNodes.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/ui/ListPanel.h"
#include "tests/game/ui/DamagedLayouts.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

constexpr const char* kLayout = "ItemScene.csb";
constexpr const char* kRowLayout = "ItemSubItemLayer.csb";

class TwoRows : public ListPanel {
public:
    TwoRows() : ListPanel(kLayout, kRowLayout) {}

    int filled = 0;
    int up = 0;

private:
    void requireMainNodes(engine::ui::LayoutNodes& main) override {
        main.require<engine::ui::Text>("lbl_setumei");
    }
    void requireRowNodes(engine::ui::LayoutNodes& row) override {
        row.require<engine::ui::Text>("txt_name");
    }
    void requireDrawnRowNodes(engine::ui::LayoutNodes& row) override { row.require("txt_lv"); }
    void fillList() override {
        ++filled;
        for (const char* name : {"one", "two"}) {
            engine::RefPtr<engine::Node> row = newRow();
            ASSERT_TRUE(row);
            EXPECT_EQ(row->getParent(), nullptr);
            row->getChildByName<engine::ui::Text>("txt_name")->setString(name);
            getList()->pushBackCustomItem(std::move(row));
        }
    }
    void onListUp() override { ++up; }
};

class ListPanelTest : public shelltest::ShellTest {
protected:
    engine::RefPtr<TwoRows> open() {
        engine::RefPtr<TwoRows> panel = engine::makeRef<TwoRows>();
        if (panel) layer->addChild(panel);
        return panel;
    }
    static std::string said(const std::function<void()>& call) {
        ::testing::internal::CaptureStderr();
        call();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(ListPanelTest, TheEntranceFillsTheListOnceAndSaysWhenItIsUp) {
    engine::RefPtr<TwoRows> panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getMain()->getOpacity(), 0);
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, -1136));
    EXPECT_FALSE(panel->isListBuilt());

    harness.stepFrames(1);
    EXPECT_TRUE(panel->isListBuilt());
    EXPECT_EQ(panel->filled, 1);
    EXPECT_EQ(panel->up, 0);
    harness.stepSeconds(0.4);
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getMain()->getOpacity(), 255);
    EXPECT_EQ(panel->filled, 1);
    EXPECT_EQ(panel->up, 1);

    ASSERT_EQ(panel->getList()->getItems().size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        engine::Node* row = panel->getList()->getItem(k);
        EXPECT_EQ(row->getName(), "Panel_bg");
        EXPECT_EQ(row->getChildByName<engine::ui::Text>("txt_name")->getString(),
                  k == 0 ? "one" : "two");
    }
}

TEST_F(ListPanelTest, ADamagedLayoutOpensNoPanelAndANodeOnlyDrawnIsNamedOnce) {
    layouttest::LayoutOverrides overrides;
    struct Damage {
        const char* file;
        const char* path;
    };
    for (const Damage& damage :
         {Damage{kLayout, "Panel_scroll/Panel_ui/ListView"},
          Damage{kLayout, "Panel_scroll/Panel_main/lbl_setumei"}, Damage{kRowLayout, "Panel_bg"},
          Damage{kRowLayout, "Panel_bg/txt_name"}}) {
        SCOPED_TRACE(damage.path);
        overrides.clear();
        overrides.writeRenamed(damage.file, damage.path);
        engine::RefPtr<TwoRows> panel;
        EXPECT_EQ(said([&] { panel = open(); }),
                  std::string(damage.file) + ": missing node \"" + damage.path + "\"\n");
        EXPECT_FALSE(panel);
    }

    overrides.clear();
    overrides.writeRenamed(kRowLayout, "Panel_bg/txt_lv");
    const std::string line = std::string(kRowLayout) + ": missing node \"Panel_bg/txt_lv\"\n";
    for (const char* expected : {line.c_str(), ""}) {
        engine::RefPtr<TwoRows> panel;
        EXPECT_EQ(said([&] { panel = open(); }), expected);
        ASSERT_TRUE(panel);
        harness.stepSeconds(0.4);
        EXPECT_EQ(panel->getList()->getItems().size(), 2u);
        panel->removeFromParent();
    }
}

}  // namespace
