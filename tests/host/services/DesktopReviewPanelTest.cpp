// The desktop's review page: a bonus code typed into its field reaches the
// game as the phone's host hands one over, and nothing else does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "host/desktop/services/DesktopReviewPanel.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/platform/NativeSupport.h"
#include "game/rules/SavedKeys.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

class DesktopReviewPanelTest : public shelltest::ShellTest {
protected:
    DesktopReviewPanelTest() {
        DesktopServices::install();
        harness.stepFrames(1);
        codesArrived = countEvents(events::tokuten_get);
    }
    ~DesktopReviewPanelTest() override { DesktopServices::install(); }

    DesktopReviewPanel* openPanel() {
        NativeSupport::getInstance()->openReview();
        harness.stepFrames(1);
        return DesktopReviewPanel::shown();
    }
    static engine::EventDispatcher& dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    engine::KeyValueStore& store() { return harness.store(); }

    int* codesArrived = nullptr;
};

TEST_F(DesktopReviewPanelTest, ATypedCodeReachesTheStoreAfterTheNextFrame) {
    struct Case {
        const char* what;
        const char* typed;
        bool byEnter;
        std::string stored;
    } cases[] = {
        {"OK", "KK-2024", false, "KK-2024"},
        {"enter, spaces around it dropped", "  abc 123\t", true, "abc 123"},
        {"Chinese kept whole", "特典码", false, "特典码"},
    };
    for (const Case& c : cases) {
        store().setBool(keys::tokuten_code_flg, false);
        store().setString(keys::tokuten_code, "");
        *codesArrived = 0;
        ASSERT_NE(openPanel(), nullptr) << c.what;
        ASSERT_TRUE(dispatcher().hasTextFocus()) << c.what << ": the field is ready for typing";
        dispatcher().textEntered(c.typed);
        if (c.byEnter)
            dispatcher().editKeyPressed(engine::EditKey::Enter);
        else
            harness.tapNode("btn_ok");
        EXPECT_EQ(DesktopReviewPanel::shown(), nullptr) << c.what;
        EXPECT_FALSE(dispatcher().hasTextFocus()) << c.what;
        EXPECT_FALSE(store().getBool(keys::tokuten_code_flg, false))
            << c.what << ": handed over, not yet arrived";
        harness.stepFrames(1);
        EXPECT_TRUE(store().getBool(keys::tokuten_code_flg, false)) << c.what;
        EXPECT_EQ(store().getString(keys::tokuten_code), c.stored) << c.what;
        EXPECT_EQ(*codesArrived, 1) << c.what;
    }
}

TEST_F(DesktopReviewPanelTest, AnEmptyFieldIsRefusedAndCancelHandsNothingBack) {
    DesktopReviewPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    dispatcher().textEntered("   ");
    harness.tapNode("btn_ok");
    ASSERT_EQ(DesktopReviewPanel::shown(), panel) << "the panel stays for a code";
    EXPECT_EQ(panel->noticeLine()->getString(), DesktopReviewPanel::kEmptyCodeText);
    EXPECT_TRUE(panel->codeField()->isAttached());

    dispatcher().textEntered("A");
    EXPECT_EQ(panel->noticeLine()->getString(), "") << "typing takes the refusal away";
    harness.tapNode("btn_cancel");
    EXPECT_EQ(DesktopReviewPanel::shown(), nullptr);
    harness.stepFrames(2);
    EXPECT_FALSE(store().getBool(keys::tokuten_code_flg, false));
    EXPECT_EQ(store().getString(keys::tokuten_code), "");
    EXPECT_EQ(*codesArrived, 0);
}

TEST_F(DesktopReviewPanelTest, TheStorePageSaysThereIsNoneAndOnePanelOpensAtATime) {
    DesktopReviewPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    harness.tapNode("btn_store");
    EXPECT_EQ(panel->noticeLine()->getString(), DesktopReviewPanel::kNoStoreText);
    EXPECT_FALSE(DesktopReviewPanel::open());
    int panels = 0;
    for (auto& child : scene->getChildren())
        panels += child->getName() == DesktopReviewPanel::kNodeName;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(panel->codeField()->getMaxLength(), DesktopReviewPanel::kCodeMaxLength);
}

}  // namespace
