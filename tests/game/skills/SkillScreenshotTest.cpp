// Pictures of the skill panel, drawn headless, saved for a person to look at
// (the folder is printed) and probed where they must show the panel's parts:
// the panel slid in with a slot of each phase while the monk's cut-in plays,
// the panel slid in with every slot cooling, and the offline chest waiting on
// the field.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/ui/Text.h"
#include "tests/game/skills/SkillFieldFixture.h"

namespace kk::testing {
namespace {

class SkillScreenshotTest : public SkillFieldTest {};

std::filesystem::path screenshotFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kk-skill-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

int brightness(engine::Color4B c) { return c.r + c.g + c.b; }

TEST_F(SkillScreenshotTest, PanelWithEveryPhaseAndTheMonksCutIn) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepareSkills(3, 20);
    for (int slot : {1, 2, 3, 5}) setLevel(slot, 2);
    setTimers(2, -100, 500);  // cooling
    setTimers(3, 12, 612);    // active
    store().setInt(keys::cooler_num, 3);
    store().flush();
    startWithPanelOpen();
    harness_->stepSeconds(3);
    press(5);
    harness_->stepSeconds(0.7);
    renderer.renderScene();

    const std::filesystem::path file = screenshotFolder() / "skill_panel_cutin.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("skill panel with a cut-in: %s\n", file.string().c_str());

    // The band darkens the field right of the fighter; the panel's ready
    // button is drawn brighter than the cooling one beside it.
    EXPECT_LT(brightness(renderer.pixelAt(600, 700)), 120);
    const engine::Vec2 ready = skillButton(1)->convertToWorldSpace({50, 80});
    const engine::Vec2 cooling = skillButton(2)->convertToWorldSpace({50, 80});
    EXPECT_GT(brightness(renderer.pixelAt(ready.x, ready.y)),
              brightness(renderer.pixelAt(cooling.x, cooling.y)));
}

// Slots not learned yet say so, with the fighter and level that unlock them, and take no tap;
// a learned slot shows no such word.
TEST_F(SkillScreenshotTest, SlotsNotLearnedShowWhatUnlocksThem) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepareSkills(1, 5);
    setLevel(1, 1);
    store().flush();
    startWithPanelOpen();
    harness_->stepSeconds(1.5);
    renderer.renderScene();
    const std::filesystem::path file = screenshotFolder() / "skill_panel_locked.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("skill panel with locked slots: %s\n", file.string().c_str());

    auto lock = [this](int slot) { return skillButton(slot)->getChildByName("txt_lock"); };
    ASSERT_NE(lock(1), nullptr);
    EXPECT_FALSE(lock(1)->isVisible());
    for (int slot = 2; slot <= 5; ++slot) {
        ASSERT_NE(lock(slot), nullptr) << slot;
        EXPECT_TRUE(lock(slot)->isVisible()) << slot;
        EXPECT_FALSE(skillButton(slot)->isTouchEnabled()) << slot;
    }
    auto* text = dynamic_cast<engine::ui::Text*>(lock(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "未习得\n武士Lv.18");
}

// Every slot cooling shows the longest countdowns side by side; the close
// button stands on the screen next to the elixir button.
TEST_F(SkillScreenshotTest, PanelSlidInWithEverySlotCooling) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepareSkills(2, 10);
    const int left[] = {600, 588, 547, 480, 419};
    for (int slot = 1; slot <= 5; ++slot) {
        setLevel(slot, 3);
        setTimers(slot, 0, left[slot - 1]);
    }
    store().setInt(keys::cooler_num, 12);
    store().flush();
    startWithPanelOpen();
    EXPECT_EQ(countdown(1)->getString(), "10:00");
    renderer.renderScene();

    const std::filesystem::path file = screenshotFolder() / "skill_panel_cooling.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("skill panel with every slot cooling: %s\n", file.string().c_str());

    // The close button is drawn on the screen, where it is.
    auto* close = scene()->skillPanel->getChildByName("btn_close");
    ASSERT_NE(close, nullptr);
    const engine::Vec2 middle = close->convertToWorldSpace(
        {close->getContentSize().width / 2, close->getContentSize().height / 2});
    ASSERT_LT(middle.x, 640);
    const engine::Color4B withClose = renderer.pixelAt(middle.x, middle.y);
    close->setVisible(false);
    renderer.renderScene();
    EXPECT_NE(brightness(withClose), brightness(renderer.pixelAt(middle.x, middle.y)));
}

TEST_F(SkillScreenshotTest, OfflineChestWaitingOnTheField) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    preparePastTutorial(2, 10, 1, 1);
    store().setInt(keys::background_time, static_cast<int>(harness_->clock().now() - 7200));
    store().flush();
    start();
    harness_->stepSeconds(2);
    ASSERT_TRUE(scene()->offlineButton->isVisible());
    renderer.renderScene();

    const std::filesystem::path file = screenshotFolder() / "offline_chest.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("offline chest: %s\n", file.string().c_str());

    // The chest stands out of the sky behind it.
    renderer.renderScene();
    const engine::Color4B withChest = renderer.pixelAt(90, 900);
    scene()->offlineButton->setVisible(false);
    renderer.renderScene();
    const engine::Color4B sky = renderer.pixelAt(90, 900);
    EXPECT_NE(brightness(withChest), brightness(sky));
}

}  // namespace
}  // namespace kk::testing
