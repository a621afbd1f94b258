// ListView: a vertical scroll view of items stacked from the top, in the
// order they were added, with a margin between neighbours. Each item keeps
// its own x; its top edge sits below the previous item. The inner container
// grows with the items (never below the view's height).
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    static RefPtr<ListView> create();

    void pushBackCustomItem(RefPtr<Node> item);
    void insertCustomItem(RefPtr<Node> item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<RefPtr<Node>>& getItems() const { return items_; }
    // Null past the end.
    Node* getItem(size_t index) const;
    // Index of the item, or -1 when it is not in the list.
    int getIndex(const Node* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    // Stacks the items again (after an item changed its size).
    void refreshView();

    void setContentSize(Size size) override;

private:
    std::vector<RefPtr<Node>> items_;
    float margin_ = 0;
};

}  // namespace engine::ui
