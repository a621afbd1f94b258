// Pictures of the status screen for each fighter, drawn headless, saved for a
// person to look at (the folder is printed) and probed where the panel must
// show its frame, its fighter and its list.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "game/menus/ScrollHint.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {
namespace {

class StatusScreenshotTest : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusScreenshotTest, StatusScreenOfEachFighter) {
    const int fighter = GetParam();
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepare(123456, 12, 5, 1);
    store().setInt(KeyPattern::format(keys::player_skil_level, 1, 1), 3);
    store().setInt(KeyPattern::format(keys::player_skil_level, 2, 1), 2);
    store().flush();
    start();
    openTab(1);
    ASSERT_NE(status(), nullptr);
    if (fighter > 1) tapFighterTab(fighter - 1);
    harness_->stepSeconds(0.5);
    renderer.renderScene();

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kk-status-screenshots";
    std::filesystem::create_directories(folder);
    char name[32];
    std::snprintf(name, sizeof name, "status_fighter%d.png", fighter);
    ASSERT_TRUE(renderer.saveFrame((folder / name).string()));
    std::printf("status screen of fighter %d: %s\n", fighter, (folder / name).string().c_str());

    // The panel's paper covers the battlefield, the fighter stands in his
    // window and his level-up button is red lacquer.
    auto warmAndLight = [](engine::Color4B p) { return p.r > 200 && p.g > 180 && p.r > p.b + 30; };
    for (engine::Vec2 paper :
         {engine::Vec2{60, 960}, engine::Vec2{580, 620}, engine::Vec2{590, 500}})
        EXPECT_TRUE(warmAndLight(renderer.pixelAt(paper.x, paper.y))) << paper.x << "," << paper.y;
    int fighterPixels = 0;
    for (int y = 630; y < 760; y += 4) fighterPixels += !warmAndLight(renderer.pixelAt(220, y));
    EXPECT_GT(fighterPixels, 10) << "no fighter drawn";
    const engine::Color4B button = renderer.pixelAt(320, 684);
    EXPECT_GT(button.r, button.g + 80);
}

// The samurai's list runs past the screen down to the prestige row: a mark at its bottom edge
// says so, and goes once the list has been scrolled to its end.
TEST_F(MenuTest, TheStatusListShowsThatItScrolls) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepare(123456, 12);
    start();
    openTab(1);
    ASSERT_NE(status(), nullptr);
    harness_->stepSeconds(0.5);
    engine::Node* hint = status()->getSubLayer(0)->getChildByName(ScrollHint::kName);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    renderer.renderScene();
    const auto folder = std::filesystem::temp_directory_path() / "kk-status-screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(renderer.saveFrame((folder / "status_scroll_hint.png").string()));
    std::printf("the status list's scroll mark: %s\n", (folder / "status_scroll_hint.png").c_str());

    status()->getSubLayer(0)->getChildByName<engine::ui::ListView>("ListView")->jumpToBottom();
    harness_->stepSeconds(0.3);
    EXPECT_FALSE(hint->isVisible()) << "the mark stays at the end of the list";
}

// The tutorial's finger on the samurai's level-up button points at it without hiding the
// figures above it.
TEST_F(MenuTest, TheTutorialFingerOnTheLevelUpButton) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepare(1000, 1);
    putTutorialBefore(5);
    store().flush();
    start();
    openTab(1);
    harness_->stepSeconds(0.8);
    renderer.renderScene();
    const auto folder = std::filesystem::temp_directory_path() / "kk-status-screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(renderer.saveFrame((folder / "status_tutorial_finger.png").string()));
    std::printf("the tutorial's finger: %s\n", (folder / "status_tutorial_finger.png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Fighters, StatusScreenshotTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace kk::testing
