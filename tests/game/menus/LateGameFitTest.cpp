// The largest numbers the game can show, drawn in their boxes through the real game scene: the
// head counter at 10^13 heads and beyond stays left of the stage plate, the status window's
// figures of every fighter at level 99 with every skill and artifact at their top stay between
// their captions and the window's edge, and the highest prices (a fighter's level 99, a skill's
// level 20, the last stage's ticket) stay inside their buttons, each with the box's margin and
// large enough to read. Pictures of the late game are saved for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "game/menus/ShopScene.h"
#include "game/ui/TopBarLayer.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {
namespace {

constexpr float kMargin = 8;
// A number drawn smaller than this share of its size would be hard to read.
constexpr float kSmallestScale = 0.4f;
constexpr int kTopLevel = 99, kTopSkillLevel = 20, kTopArtifactLevel = 10, kArtifacts = 21;
constexpr double kLateHeads = 1e13;

struct Box {
    float left, bottom, right, top;
};

Box worldBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

float drawnScale(engine::Node* text) {
    if (auto* ttf = dynamic_cast<engine::ui::Text*>(text))
        return ttf->getLabel() ? ttf->getLabel()->getScaleX() : 1;
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(text))
        return bitmap->getLabel() ? bitmap->getLabel()->getScaleX() : 1;
    return 1;
}

std::filesystem::path screenshotFolder() {
    auto folder = std::filesystem::temp_directory_path() / "kk-late-game-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

class LateGameFitTest : public MenuTest {
protected:
    // Every fighter at `level`, every skill at `skillLevel`, every artifact at its top, at the last
    // stage with these heads.
    void prepareLateGame(int level, int skillLevel, double heads) {
        preparePastTutorial(9, 10, level, level);
        for (int fighter = 1; fighter <= 3; ++fighter) {
            store().setInt(KeyPattern::format(keys::player_level, fighter), level);
            for (int skill = 1; skill <= 4; ++skill)  // the fifth is the prestige row
                store().setInt(KeyPattern::format(keys::player_skil_level, fighter, skill),
                               skillLevel);
        }
        for (int id = 1; id <= kArtifacts; ++id)
            store().setInt(KeyPattern::format(keys::artifact_lv, id), kTopArtifactLevel);
        store().setDouble(keys::money, heads);
        store().flush();
        start();
    }

    static void expectInside(engine::Node* text, const Box& box, const std::string& what) {
        ASSERT_NE(text, nullptr) << what;
        const Box drawn = worldBox(text);
        EXPECT_GE(drawn.left, box.left + kMargin) << what << " runs past the left of its box";
        EXPECT_LE(drawn.right, box.right - kMargin) << what << " runs past the right of its box";
        EXPECT_GE(drawn.bottom, box.bottom) << what;
        EXPECT_LE(drawn.top, box.top) << what;
        EXPECT_GE(drawnScale(text), kSmallestScale) << what << " is drawn too small to read";
    }

    engine::Node* topBarPanel() const {
        return scene()->mainLayout->getChildByName("topbar")->getChildByName("Panel_bg");
    }

    // The counter stays left of the stage plate, the number given by `heads`.
    void expectCounterFits(double heads) {
        engine::Node* panel = topBarPanel();
        engine::Node* money = panel->getChildByName("txt_money");
        const Box plate = worldBox(panel->getChildByName("img_stage"));
        const Box bar = worldBox(panel);
        char what[64];
        std::snprintf(what, sizeof what, "the head counter at %.0f", heads);
        expectInside(money, {bar.left, bar.bottom, plate.left, bar.top}, what);
    }

    // Fighter i's window: each figure between its caption and the window's right edge, the
    // price inside its button.
    void expectStatusWindowFits(int i) {
        engine::Node* w = window(i);
        const Box frame = worldBox(w);
        const std::string who = "fighter " + std::to_string(i + 1) + ": ";
        for (auto [value, caption] : {std::pair{"txt_attack", "cap_attack"},
                                      {"txt_speed", "cap_speed"},
                                      {"txt_damage", "cap_damage"},
                                      {"txt_crit", "cap_crit"}}) {
            const Box label = worldBox(w->getChildByName(caption));
            expectInside(w->getChildByName(value),
                         {label.right, frame.bottom, frame.right, frame.top},
                         who + value + " \"" + textOf(w, value) + "\"");
        }
        engine::ui::Button* button = levelUp(i);
        expectInside(button->getChildByName("txt_kin"), worldBox(button),
                     who + "price \"" + textOf(button, "txt_kin") + "\"");
    }

    void expectRowPricesFit(engine::ui::ListView* list, const std::string& where) {
        for (size_t k = 0; k < list->getItems().size(); ++k) {
            auto* button = list->getItem(k)->getChildByName<engine::ui::Button>("btn_skillevelup");
            if (!button) continue;
            for (const char* text : {"txt_kin", "txt_lv"})
                expectInside(
                    button->getChildByName(text), worldBox(button),
                    where + " row " + std::to_string(k) + " \"" + textOf(button, text) + "\"");
        }
    }

    void save(engine::HeadlessRenderer& renderer, const char* name) {
        renderer.renderScene();
        const auto file = screenshotFolder() / name;
        ASSERT_TRUE(renderer.saveFrame(file.string()));
        std::printf("%s\n", file.string().c_str());
    }
};

TEST_F(LateGameFitTest, TheHeadCounterFitsLeftOfTheStagePlate) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepareLateGame(kTopLevel, kTopSkillLevel, 0);
    for (double heads : {0.0, 999.0, 1234567.0, 1e10, kLateHeads, 999999999999999.0}) {
        TopBarLayer::getInstance()->setMoney(heads - TopBarLayer::getInstance()->getMoney());
        harness_->stepSeconds(0.6);
        expectCounterFits(heads);
        if (heads == kLateHeads) save(renderer, "topbar_late_game.png");
    }
}

// At level 99 the figures are at their largest; one level and one skill level below, the prices.
TEST_F(LateGameFitTest, StatusFiguresAndPricesFitAtTheirLargest) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    for (int level : {kTopLevel, kTopLevel - 1}) {
        if (level != kTopLevel) restartProcess();
        SCOPED_TRACE("fighters at level " + std::to_string(level));
        prepareLateGame(level, level == kTopLevel ? kTopSkillLevel : kTopSkillLevel - 1,
                        kLateHeads);
        openTab(1);
        ASSERT_NE(status(), nullptr);
        for (int i = 0; i < 3; ++i) {
            if (i > 0) tapFighterTab(i);
            harness_->stepSeconds(0.2);
            expectStatusWindowFits(i);
            expectRowPricesFit(
                status()->getSubLayer(i)->getChildByName<engine::ui::ListView>("ListView"),
                "fighter " + std::to_string(i + 1));
            if (level == kTopLevel - 1 && i == 0) {
                save(renderer, "status_late_game.png");
                expectCounterFits(kLateHeads);
            }
        }
    }
}

// The largest prestige reward (every fighter at 99 on the last stage) fits the question's box.
TEST_F(LateGameFitTest, TheLargestPrestigeRewardFitsItsQuestion) {
    prepareLateGame(kTopLevel, kTopSkillLevel, kLateHeads);
    openTab(1);
    ASSERT_NE(status(), nullptr);
    tap(skillButton(0, 4));
    harness_->stepSeconds(0.5);
    engine::Node* question = nullptr;
    for (const auto& child : status()->getChildren())
        if (engine::Node* panel = child->getChildByName("Panel_bg"))
            if (engine::Node* dialog = panel->getChildByName("dialog"))
                if (dialog->getChildByName("btn_yes")) question = dialog;
    ASSERT_NE(question, nullptr) << "no prestige question";
    EXPECT_EQ(textOf(question, "msg"), "¥38,460,000k");
    expectInside(question->getChildByName("msg"), worldBox(question), "the prestige reward");
}

TEST_F(LateGameFitTest, TheLastStagesTicketPriceFitsItsButton) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepareLateGame(kTopLevel, kTopSkillLevel, kLateHeads);
    openTab(2);
    auto* shop = dynamic_cast<ShopScene*>(scene()->currentPanel);
    ASSERT_NE(shop, nullptr);
    harness_->stepSeconds(0.5);
    expectRowPricesFit(shop->getList(), "shop");
    save(renderer, "shop_late_game.png");
}

}  // namespace
}  // namespace kk::testing
