// The game played from the keyboard through the desktop's input layer: the
// window's key events reach the real battlefield and its panels as the
// touches a finger would make.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/skills/SkillPanel.h"
#include "host/desktop/DesktopInput.h"
#include "host/desktop/KeyboardPlay.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/host/SdlEvents.h"

namespace kk::testing {
namespace {

// The window's lifecycle is not under test: the field runs in the harness.
class NoLifecycle : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class KeyboardPlayTest : public MenuTest {
protected:
    void press(SDL_Keycode key) {
        input_.handle(sdlevents::key(SDL_KEYDOWN, key));
        harness_->stepFrames(1);
    }
    NoLifecycle idle_;
    kk::desktop::DesktopInput input_{idle_};
};

TEST_F(KeyboardPlayTest, TheTabKeysOpenThePanelsTheirButtonsOpen) {
    prepare(1000, 5);
    start();
    const struct {
        SDL_Keycode key;
        int tab;
    } cases[] = {{SDLK_1, 1}, {SDLK_2, 2}, {SDLK_5, 5}, {SDLK_6, 6}, {SDLK_4, 4}, {SDLK_3, 3}};
    for (const auto& c : cases) {
        press(c.key);
        harness_->stepSeconds(0.4);
        EXPECT_EQ(store().getInt(keys::tab_change), c.tab) << "key for tab " << c.tab;
        EXPECT_EQ(scene()->currentPanel != nullptr, c.tab != 3) << c.tab;
    }
}

TEST_F(KeyboardPlayTest, AKeyWhoseButtonIsHiddenDoesNothing) {
    prepare(1000, 5);
    store().setBool(KeyPattern::format(keys::navbar_visible, 4), false);
    store().flush();
    start();
    press(SDLK_4);
    harness_->stepSeconds(0.4);
    EXPECT_EQ(scene()->currentPanel, nullptr);
    EXPECT_FALSE(kk::desktop::KeyboardPlay::press(
        SDLK_4, engine::Director::getInstance()->getEventDispatcher()));
    EXPECT_FALSE(kk::desktop::KeyboardPlay::press(
        SDLK_z, engine::Director::getInstance()->getEventDispatcher()));
}

TEST_F(KeyboardPlayTest, SpaceStrikesTheFieldAndASkillKeyFiresItsSkill) {
    prepare(0, 5);
    store().setInt(keys::enemy_balance_cnt, 10);
    store().setBool(keys::open_skil_panel, true);
    store().setInt(KeyPattern::format(keys::player_skil_level, 1, 1), 1);
    store().flush();
    start();
    harness_->stepSeconds(3);  // soldiers walk in
    for (int i = 0; i < 120; ++i) {
        press(SDLK_SPACE);
        harness_->stepFrames(4);
    }
    harness_->stepSeconds(2);
    EXPECT_GT(TopBarLayer::getInstance()->getMoney(), 0) << "the taps cut soldiers down";

    ASSERT_TRUE(harness_->tapNode("btn_open"));
    harness_->stepSeconds(SkillPanel::kSlideSeconds + 0.1);
    const int before = store().getInt(KeyPattern::format(keys::skil_time, 1));
    press(SDLK_q);
    harness_->stepSeconds(0.2);
    EXPECT_GT(store().getInt(KeyPattern::format(keys::skil_time, 1)), before)
        << "the first skill's cooldown started";
}

}  // namespace
}  // namespace kk::testing
