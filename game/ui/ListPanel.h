// ListPanel: the frame every list screen behind a tab is built on (the shop,
// the boss list, the artifact list). Their layouts share one shape: "Panel_bg"
// behind, "Panel_scroll" holding "Panel_main" (the screen's own pictures and
// texts) and "Panel_ui" with the "ListView"; each row of the list is the
// "Panel_bg" of a row layout of the screen's own, loaded afresh for every row.
//
// The frame loads the panel's layout and checks both layouts once in init,
// asking the screen for the nodes of its own (a damaged layout opens no panel
// and is named on stderr). Touches on the scroll's panels go on to the
// background; the scroll waits below the screen. On the first frame the panel
// fades in, the screen fills the list, and the scroll slides up.
#pragma once

#include "engine/core/Scene.h"

namespace engine::ui {
class LayoutNodes;
class ListView;
}  // namespace engine::ui

class ListPanel : public engine::Layer {
public:
    ~ListPanel() override;

    // Loads and checks the layouts, sets the scroll below the screen and
    // schedules the first frame.
    bool init() override;
    // First frame only: the entrance.
    void update(float dt) override;

    engine::Node* getMain() const { return main_.get(); }
    engine::Node* getScroll() const { return scroll_; }
    engine::ui::ListView* getList() const { return list_; }
    bool isListBuilt() const { return listBuilt_; }

protected:
    ListPanel(const char* layout, const char* rowLayout);

    // The screen's own nodes below "Panel_scroll/Panel_main" and "Panel_scroll/Panel_ui".
    virtual void requireMainNodes(engine::ui::LayoutNodes& main);
    virtual void requireUiNodes(engine::ui::LayoutNodes& ui);
    // What the screen fills in a row, below the row's "Panel_bg".
    virtual void requireRowNodes(engine::ui::LayoutNodes& row) = 0;
    // What a row only draws: without it the row still works, and it is named once.
    virtual void requireDrawnRowNodes(engine::ui::LayoutNodes& row);
    // Fills the list, once, as the panel fades in.
    virtual void fillList() = 0;
    // The scroll is up.
    virtual void onListUp();

    // The panel fades in, the list is filled and the scroll slides up.
    void enter();
    // A fresh row, taken out of its layout for the list; null if the layout no longer loads.
    engine::RefPtr<engine::Node> newRow() const;
    // The panel sits in the game scene's main layout; null while it is not shown there.
    engine::Node* gameScene() const;

private:
    bool holdsPanelNodes();
    bool holdsRowNodes();

    const char* layout_;
    const char* rowLayout_;
    engine::RefPtr<engine::Node> main_;
    engine::Node* scroll_ = nullptr;
    engine::ui::ListView* list_ = nullptr;
    bool listBuilt_ = false;
};
