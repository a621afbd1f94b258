// Pictures of the settings' transfer row and of its two panels, drawn
// headless and saved for a person to look at (the folder is printed), and
// probed where they must show their row, their code and their field.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/ui/TextField.h"
#include "host/desktop/services/SaveTransferPanel.h"
#include "game/rules/SaveCode.h"
#include "tests/game/menus/ItemConfigFixture.h"
#include "tests/support/Screenshots.h"

namespace kk::testing {
namespace {

class SaveTransferScreenshotTest : public ScreenshotTest<ItemConfigTest> {
protected:
    SaveTransferScreenshotTest() : ScreenshotTest("kk-savetransfer-screenshots") {}
    static bool paper(engine::Color4B p) { return p.r > 200 && p.g > 180 && p.r > p.b + 30; }
    void openSettings() {
        prepare(98765, 20, 5);
        store().flush();
        start();
        openTab(6);
        ASSERT_NE(config(), nullptr);
    }
};

TEST_F(SaveTransferScreenshotTest, TheTransferRowUnderTheVisibleRows) {
    openSettings();
    harness_->stepSeconds(0.5);
    renderer().renderScene();
    saveTo("settings_save_transfer_row.png");
    // The row's paper where the hidden fifth row would be, and both buttons on it.
    engine::Node* row = settingsRow("bg6");
    const engine::Vec2 paperAt = row->convertToWorldSpace({300, 110});
    EXPECT_TRUE(paper(renderer().pixelAt(int(paperAt.x), int(paperAt.y))));
    for (const char* name : {"btn_export", "btn_import"}) {
        engine::Node* button = settingsButton("bg6", name);
        const engine::Vec2 middle = button->convertToWorldSpace(
            {button->getContentSize().width / 2, button->getContentSize().height / 4});
        EXPECT_FALSE(paper(renderer().pixelAt(int(middle.x), int(middle.y)))) << name;
    }
}

TEST_F(SaveTransferScreenshotTest, TheExportPanel) {
    openSettings();
    tap(settingsButton("bg6", "btn_export"));
    ASSERT_NE(SaveTransferPanel::shown(), nullptr);
    harness_->stepSeconds(0.3);
    renderer().renderScene();
    saveTo("save_transfer_export.png");
    EXPECT_GT(SaveTransferPanel::shown()->codeText()->getContentSize().height, 40.0f)
        << "the code wraps over several lines";
}

TEST_F(SaveTransferScreenshotTest, TheImportPanelWithAPastedCode) {
    openSettings();
    tap(settingsButton("bg6", "btn_import"));
    ASSERT_NE(SaveTransferPanel::shown(), nullptr);
    harness_->stepSeconds(0.3);
    renderer().renderScene();
    saveTo("save_transfer_import_empty.png");

    engine::Director::getInstance()->getEventDispatcher().textEntered(
        SaveCode::exportCode(store()));
    harness_->stepFrames(1);
    renderer().renderScene();
    saveTo("save_transfer_import.png");
    // The field's end of the code stays inside its dark well.
    engine::ui::TextField* field = SaveTransferPanel::shown()->codeField();
    EXPECT_LE(field->getLabel()->getContentSize().width, field->getContentSize().width);
}

}  // namespace
}  // namespace kk::testing
