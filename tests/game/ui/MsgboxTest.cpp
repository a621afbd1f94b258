// Message boxes: which buttons live, one answer per dialog, the fades, and
// the prize display of the video offer.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Msgbox.h"
#include "game/ui/MsgboxAD.h"
#include "game/ui/MsgboxTensei.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

using engine::ui::Widget;

class MsgboxTest : public shelltest::ShellTest {
protected:
    // The dialog most recently added to the layer.
    engine::Node* root() const {
        // The newest child is the last one, so with several dialogs open the helpers look at the
        // latest. On an empty layer this is null and dialog() does not check for it, so button()
        // and tap() need an open dialog.
        auto& children = layer->getChildren();
        return children.empty() ? nullptr : children.back().get();
    }
    engine::Node* dialog() const {
        return root()->getChildByName("Panel_bg")->getChildByName("dialog");
    }
    Widget* button(const char* name) const { return dialog()->getChildByName<Widget>(name); }
    // Sends a touch to the button's centre instead of calling its handler, so whatever else takes
    // touches at that point has its part in the result.
    void tap(const char* name) { harness.tap(centreOf(button(name))); }
    // Counts touches that reach the game under the dialogs.
    int* countTouchesUnderneath() {
        auto* count = &underneath_;
        engine::Director::getInstance()->getEventDispatcher().addTouchListener(
            {[count](engine::Touch*) { return ++*count, true; }, {}, {}, {}}, layer.get(), false);
        return count;
    }
    engine::KeyValueStore& store() { return harness.store(); }

    int ok = 0, yes = 0, no = 0;
    std::function<void()> onOk = [this] { ++ok; };
    std::function<void()> onYes = [this] { ++yes; };
    std::function<void()> onNo = [this] { ++no; };

private:
    int underneath_ = 0;
};

TEST_F(MsgboxTest, OkDialogHidesYesAndNoWhichDoNotReact) {
    int* underneath = countTouchesUnderneath();
    Msgbox::getInstance()->openOKDialog(layer.get(), "所需首级不足。", onOk);
    harness.stepSeconds(0.5);
    for (const char* hidden : {"btn_yes", "btn_no"}) {
        EXPECT_EQ(button(hidden)->getOpacity(), 0) << hidden;
        EXPECT_TRUE(button(hidden)->isVisible())
            << hidden << " stays in the tree, only transparent";
        // A transparent button still lies in its place, so this touch lands on it and must neither
        // give an answer nor close the dialog.
        tap(hidden);
    }
    harness.stepSeconds(0.5);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(*underneath, 0) << "the background swallows what the hidden buttons do not take";
    ASSERT_EQ(layer->getChildrenCount(), 1u) << "the dialog is still open";
    EXPECT_EQ(dialog()->getChildByName<engine::ui::Text>("msg")->getString(), "所需首级不足。");

    tap("btn_ok");
    // The answer is given at the tap itself, before the fade out has run.
    EXPECT_EQ(ok, 1);
    harness.stepSeconds(0.4);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(MsgboxTest, YesNoDialogTakesOneAnswerEvenOnAQuickSecondTap) {
    using Callback = MsgboxDialog::Callback;
    // Brings four dialogs to one signature. The video offer also wants a kind, which is 3 here.
    struct Case {
        const char* name;
        std::function<void(engine::Node*, const Callback&, const Callback&)> open;
    } cases[] = {
        {"Msgbox yes/no",
         [](engine::Node* parent, const Callback& y, const Callback& n) {
             Msgbox::getInstance()->openYesNoDialog(parent, "要消耗100首级，\n可以吗？", y, n);
         }},
        {"Msgbox ending",
         [](engine::Node* parent, const Callback& y, const Callback& n) {
             Msgbox::getInstance()->openEndingDialog(parent, "要怎么办？", y, n);
         }},
        {"MsgboxTensei yes/no",
         [](engine::Node* parent, const Callback& y, const Callback& n) {
             MsgboxTensei::getInstance()->openYesNoDialog(parent, "1,000k", y, n);
         }},
        {"MsgboxAD yes/no",
         [](engine::Node* parent, const Callback& y, const Callback& n) {
             MsgboxAD::getInstance()->openYesNoDialog(parent, "灵药 x 1", 3, y, n);
         }},
    };
    for (const Case& c : cases) {
        yes = no = 0;
        c.open(layer.get(), onYes, onNo);
        harness.stepFrames(2);
        tap("btn_yes");
        tap("btn_yes");  // during the fade-out
        // The dialog stays in the tree until it has faded, so its buttons can still be found and
        // touched. The first answer has to shut out both a repeat and the other button.
        tap("btn_no");
        EXPECT_EQ(yes, 1) << c.name;
        EXPECT_EQ(no, 0) << c.name;
        EXPECT_EQ(button("btn_ok")->getOpacity(), 0) << c.name;
        harness.stepSeconds(0.4);
        EXPECT_EQ(layer->getChildrenCount(), 0u) << c.name;
    }
}

TEST_F(MsgboxTest, ButtonsAnswerWhileTheDialogStillFadesIn) {
    Msgbox::getInstance()->openYesNoDialog(layer.get(), "是否脱离BOSS战？", onYes, onNo);
    EXPECT_EQ(root()->getOpacity(), 0);
    harness.stepFrames(3);
    // The two bounds together prove that the tap below falls within the fade in.
    EXPECT_GT(root()->getOpacity(), 0);
    EXPECT_LT(root()->getOpacity(), 255);
    tap("btn_no");
    EXPECT_EQ(no, 1);
    EXPECT_EQ(played("select.mp3"), 1);
}

TEST_F(MsgboxTest, WithSoundOffAnAnswerIsSilentButStillCounts) {
    // The setting may silence the sound and nothing else: the callback still runs and the dialog
    // still closes.
    store().setBool(keys::se_off, true);
    Msgbox::getInstance()->openOKDialog(layer.get(), "没有BOSS券。", onOk);
    harness.stepSeconds(0.4);
    tap("btn_ok");
    harness.stepSeconds(0.4);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(played("select.mp3"), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(MsgboxTest, DialogOpenedByAnAnswerStaysAfterTheFirstHasGone) {
    // The answer opens a second box from the same singleton while the first has yet to fade out.
    // The removal at the end of that fade must take the first box, not the newest one.
    Msgbox::getInstance()->openYesNoDialog(
        layer.get(), "消耗一张券与BOSS战斗吗？",
        [this] { Msgbox::getInstance()->openOKDialog(layer.get(), "没有BOSS券。", onOk); }, onNo);
    harness.stepSeconds(0.4);
    tap("btn_yes");
    // Long enough for the first box to fade out and the second to fade in.
    harness.stepSeconds(1.0);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(root()->getOpacity(), 255);
    tap("btn_ok");
    EXPECT_EQ(ok, 1);
}

TEST_F(MsgboxTest, LongNoticesGetTheLargeBox) {
    Msgbox::getInstance()->openMsgDialog(layer.get(), "很长的说明", onOk);
    EXPECT_EQ(dialog()->getContentSize().width, 500);
    EXPECT_EQ(dialog()->getContentSize().height, 600);
    auto* msg = dialog()->getChildByName<engine::ui::Text>("msg");
    EXPECT_EQ(msg->getTextAreaSize().width, 400);
    EXPECT_EQ(msg->getTextAreaSize().height, 500);
    EXPECT_EQ(msg->getPosition().x, 250);
    EXPECT_EQ(msg->getPosition().y, 350);
    // The title stays under the top edge and the button over the bottom one.
    auto* title = dialog()->getChildByName("title");
    // The title keeps its distance of 340 - 298 = 42 from the top edge, so in a box 600 high it
    // stands at y = 558. Its x of 250 is half the width of 500.
    EXPECT_EQ(title->getPosition(), engine::Vec2(250, 600 - (340 - 298)));
    EXPECT_EQ(dialog()->getChildByName("btn_ok")->getPosition(), engine::Vec2(250, 60));
}

TEST_F(MsgboxTest, PrestigeAmountIsWrittenInTheBitmapFont) {
    MsgboxTensei::getInstance()->openYesNoDialog(layer.get(), "¥1,234k", onYes, onNo);
    // The lookup asks for a bitmap font node, whereas `msg` in the plain box is a Text, so the
    // type is checked along with the name.
    auto* amount = dialog()->getChildByName<engine::ui::TextBMFont>("msg");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->getString(), "¥1,234k");
}

TEST_F(MsgboxTest, VideoOfferShowsThePrizeByItsKind) {
    // Created only for its texture: kind 3 must show this picture and the other kinds must not.
    auto elixirIcon = engine::Sprite::create(MsgboxAD::kElixirIcon);
    struct Case {
        // Also the index into `texts` below, so a new kind needs an entry there as well.
        int kind;
        bool msgShown, amountShown, iconShown;
        const char* msgText;
        const char* amountText;
        bool elixirIcon;
    } cases[] = {
        {1, false, true, false, "", "¥500k", false},
        {2, true, false, true, "随机BOSS券\n鬼武者", "", false},
        {3, true, false, true, "灵药 x 1", "", true},
        {4, true, true, true, "", "", false},
    };
    // The first entry is a filler, because the kinds start at 1. For kind 4 the text appears
    // nowhere and all three parts are visible.
    const char* texts[] = {"", "¥500k", "随机BOSS券\n鬼武者", "灵药 x 1", "ignored"};
    for (const Case& c : cases) {
        MsgboxAD::getInstance()->openYesNoDialog(layer.get(), texts[c.kind], c.kind, onYes, onNo);
        auto* msg = dialog()->getChildByName<engine::ui::Text>("msg");
        auto* amount = dialog()->getChildByName<engine::ui::TextBMFont>("msg_kin");
        auto* icon = dialog()->getChildByName<engine::Sprite>("sp_item");
        EXPECT_EQ(msg->isVisible(), c.msgShown) << "kind " << c.kind;
        EXPECT_EQ(amount->isVisible(), c.amountShown) << "kind " << c.kind;
        EXPECT_EQ(icon->isVisible(), c.iconShown) << "kind " << c.kind;
        EXPECT_EQ(msg->getString(), c.msgText) << "kind " << c.kind;
        EXPECT_EQ(amount->getString(), c.amountText) << "kind " << c.kind;
        EXPECT_EQ(icon->getTexture() == elixirIcon->getTexture(), c.elixirIcon)
            << "kind " << c.kind;
        layer->removeAllChildren();
    }
}

TEST_F(MsgboxTest, ClosingTheParentFirstRunsNoCallback) {
    auto panel = engine::Node::create();
    layer->addChild(panel);
    Msgbox::getInstance()->openYesNoDialog(panel.get(), "是否脱离BOSS战？", onYes, onNo);
    harness.stepSeconds(0.4);
    // The centre is worked out while the panel is still on the screen, because the tap comes after
    // it has left.
    engine::Vec2 yesAt = centreOf(panel->getChildren()
                                      .back()
                                      ->getChildByName("Panel_bg")
                                      ->getChildByName("dialog")
                                      ->getChildByName("btn_yes"));
    // `panel` still holds the node, so the dialog and its buttons live on outside the tree, and
    // the tap must not reach them there.
    panel->removeFromParent();
    harness.tap(yesAt);
    harness.stepSeconds(0.4);
    EXPECT_EQ(yes + no, 0);
}

}  // namespace
