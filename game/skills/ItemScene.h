// ItemScene: the artifact list, the panel behind tab 5. One row for every
// artifact the player owns, in id order, with its picture, name, level and
// what it does at that level; with none owned the panel shows the text that
// explains where artifacts come from.
//
// The list is read once, on the panel's first frame, so it shows the levels
// of the moment the tab was opened. The panel changes nothing in the store.
//
// The tab change creates the panel (createScene) and removes it again. It is a
// ListPanel: it slides up from the bottom on its first frame and has no close
// button.
#pragma once

#include "game/ui/ListPanel.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
class ModelItem;

class ItemScene : public ListPanel {
public:
    static constexpr const char* kLayout = "ItemScene.csb";
    static constexpr const char* kRowLayout = "ItemSubItemLayer.csb";
    static constexpr int kArtifacts = 21;

    static engine::RefPtr<ItemScene> createScene() { return create(); }
    static engine::RefPtr<ItemScene> create();
    ItemScene();

    // Loads the layout below the screen and schedules the list.
    bool init() override;

    engine::ui::Text* getDescription() const { return description_; }

private:
    void requireMainNodes(engine::ui::LayoutNodes& main) override;
    void requireRowNodes(engine::ui::LayoutNodes& row) override;
    void fillList() override;
    void addRow(const ModelItem& artifact, int level);

    engine::ui::Text* description_ = nullptr;
};
