// The battlefield of FieldTest with the menu panels installed as the
// application installs them, and helpers to open tabs and to tap the
// widgets of the open panel by their place on the screen.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/battle/Player.h"
#include "game/battle/TabPanels.h"
#include "game/menus/MenuTabs.h"
#include "game/menus/StatusScene.h"
#include "game/story/Blackout.h"
#include "game/ui/Msgbox.h"
#include "game/ui/MsgboxTensei.h"
#include "game/ui/TabRequest.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {

class MenuTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        MenuTabs::install();
    }
    void TearDown() override {
        FieldTest::TearDown();
        TabPanels::reset();
        Blackout::destroyInstance();
        Msgbox::destroyInstance();
        MsgboxTensei::destroyInstance();
    }

    // A player past the tutorial at stage 1 with these heads and fighter levels.
    void prepare(double heads, int samurai, int ninja = 0, int monk = 0) {
        preparePastTutorial(1, 10, ninja, monk);
        store().setInt(KeyPattern::format(keys::player_level, 1), samurai);
        store().setDouble(keys::money, heads);
        store().flush();
    }

    // Asks for a tab as its button would, then lets the panel slide in.
    void openTab(int tab) {
        TabRequest::send(tab);
        harness_->stepSeconds(0.4);
    }

    StatusScene* status() const { return dynamic_cast<StatusScene*>(scene()->currentPanel); }
    engine::Node* window(int i) const { return status()->getSubLayer(i)->getChildByName("window"); }
    engine::ui::Button* levelUp(int i) const {
        return window(i)->getChildByName<engine::ui::Button>("btn_levelup");
    }
    engine::Node* row(int i, size_t k) const {
        auto* list = status()->getSubLayer(i)->getChildByName<engine::ui::ListView>("ListView");
        return list->getItem(k);
    }
    // The row's button, the list scrolled so that a finger can reach it.
    engine::ui::Button* skillButton(int i, size_t k) const {
        auto* list = status()->getSubLayer(i)->getChildByName<engine::ui::ListView>("ListView");
        if (k >= kRowsInView) list->jumpToBottom();
        return row(i, k)->getChildByName<engine::ui::Button>("btn_skillevelup");
    }
    static constexpr size_t kRowsInView = 3;

    static std::string textOf(engine::Node* parent, const char* name) {
        engine::Node* node = parent->getChildByName(name);
        if (auto* ttf = dynamic_cast<engine::ui::Text*>(node)) return ttf->getString();
        if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(node)) return bitmap->getString();
        return "<no text " + std::string(name) + ">";
    }

    // A tap on the middle of the widget, as a finger would, and a frame after it.
    void tap(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        harness_->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness_->stepFrames(1);
    }
    void tapFighterTab(int i) {
        tap(status()->getMain()->getChildByName("sambtn" + std::to_string(i + 1)));
    }

    // The text of the message box open over node, or empty.
    static std::string openMessage(engine::Node* over) {
        for (const auto& child : over->getChildren()) {
            engine::Node* panel = child->getChildByName("Panel_bg");
            engine::Node* dialog = panel ? panel->getChildByName("dialog") : nullptr;
            if (!dialog || !dialog->getChildByName("btn_ok")) continue;
            return textOf(dialog, "msg");
        }
        return {};
    }
    // Taps a button of the dialog open over node and lets it fade away.
    void answer(engine::Node* over, const char* button) {
        for (const auto& child : over->getChildren()) {
            engine::Node* panel = child->getChildByName("Panel_bg");
            engine::Node* dialog = panel ? panel->getChildByName("dialog") : nullptr;
            if (!dialog) continue;
            tap(dialog->getChildByName(button));
            harness_->stepSeconds(0.4);
            return;
        }
        ADD_FAILURE() << "no dialog to answer";
    }

    static int storedInt(const char* pattern, int a) {
        return store().getInt(KeyPattern::format(pattern, a));
    }
    static int storedInt(const char* pattern, int a, int b) {
        return store().getInt(KeyPattern::format(pattern, a, b));
    }
};

}  // namespace kk::testing
