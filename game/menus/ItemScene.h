// ItemScene: the artifact list, the panel behind tab 5. One row for every
// artifact the player owns, in id order, with its picture, name, level and
// what it does at that level; with none owned the panel shows the text that
// explains where artifacts come from.
//
// The list is read once, on the panel's first frame, so it shows the levels
// of the moment the tab was opened. The panel changes nothing in the store.
//
// The tab change creates the panel (createScene) and removes it again; it
// slides up from the bottom on its first frame and has no close button.
#pragma once

#include "engine/core/Scene.h"

namespace engine::ui {
class ListView;
class Text;
}  // namespace engine::ui
class ModelItem;

class ItemScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "ItemScene.csb";
    static constexpr const char* kRowLayout = "ItemSubItemLayer.csb";
    static constexpr int kArtifacts = 21;

    static engine::RefPtr<ItemScene> createScene() { return create(); }
    static engine::RefPtr<ItemScene> create();
    ~ItemScene() override;

    // Loads the layout below the screen and schedules the list.
    bool init() override;
    // First frame only: builds the list and slides it in.
    void update(float dt) override;

    engine::Node* getMain() const { return main_.get(); }
    engine::Node* getScroll() const { return scroll_; }
    engine::ui::ListView* getList() const { return list_; }
    engine::ui::Text* getDescription() const { return description_; }
    bool isListBuilt() const { return listBuilt_; }

private:
    void buildList();
    void addRow(const ModelItem& artifact, int level);

    engine::RefPtr<engine::Node> main_;
    engine::Node* scroll_ = nullptr;
    engine::ui::ListView* list_ = nullptr;
    engine::ui::Text* description_ = nullptr;
    bool listBuilt_ = false;
};
