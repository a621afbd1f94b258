// A message box over a menu panel is modal: the tab bar drawn in front of the panel takes no tap
// while it is open, and takes taps again once it has gone. The box is drawn with the item bird's
// ticker running on the field, for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/HeadlessRenderer.h"
#include "game/ui/Msgbox.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {
namespace {

class ModalOverlayTest : public MenuTest {};

TEST_F(ModalOverlayTest, AMessageBoxOverAPanelKeepsTheTabBarFromTaps) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    prepare(0, 5);
    start();
    harness_->stepSeconds(45);  // the item bird's ticker is on its way
    openTab(1);
    ASSERT_NE(status(), nullptr);
    tap(levelUp(0));  // no heads for it
    harness_->stepSeconds(0.4);
    ASSERT_EQ(openMessage(status()), "首级不足。");
    renderer.renderScene();
    const auto file = std::filesystem::temp_directory_path() / "modal_over_status.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("a message box over the status screen: %s\n", file.string().c_str());

    harness_->tapNode("btn2");
    harness_->stepSeconds(0.5);
    EXPECT_NE(status(), nullptr) << "the tab bar took a tap through the message box";
    EXPECT_EQ(store().getInt(keys::tab_change, 1), 1);

    answer(status(), "btn_ok");
    harness_->tapNode("btn2");
    harness_->stepSeconds(0.5);
    EXPECT_EQ(status(), nullptr) << "the tab bar takes taps again once the box has gone";
}

}  // namespace
}  // namespace kk::testing
