#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

RefPtr<ListView> ListView::create() { return makeRef<ListView>(); }

void ListView::pushBackCustomItem(RefPtr<Node> item) {
    insertCustomItem(std::move(item), items_.size());
}

void ListView::insertCustomItem(RefPtr<Node> item, size_t index) {
    if (!item) return;
    // An item taken from another list or layout comes over without its old parent.
    if (item->getParent()) item->removeFromParent(false);
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    getInnerContainer()->addChild(item);
    refreshView();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    RefPtr<Node> item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->removeFromParent(true);
    refreshView();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    std::vector<RefPtr<Node>> gone;
    gone.swap(items_);
    for (RefPtr<Node>& item : gone) item->removeFromParent(true);
    refreshView();
}

Node* ListView::getItem(size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

int ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setContentSize(Size size) {
    ScrollView::setContentSize(size);
    refreshView();
}

void ListView::refreshView() {
    Node* inner = getInnerContainer();
    if (!inner) return;
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) total += margin_;
        total += items_[i]->getBoundingBox().size.height;
    }
    const float fromTop = scrolledFromTop();
    setInnerContainerSize({inner->getContentSize().width, total});
    float top = inner->getContentSize().height;
    for (RefPtr<Node>& item : items_) {
        Rect box = item->getBoundingBox();
        // Moves the item so that its box's top lands on `top`, whatever its anchor.
        item->setPositionY(item->getPositionY() + (top - box.maxY()));
        top -= box.size.height + margin_;
    }
    setScrolledFromTop(fromTop);
}

}  // namespace engine::ui
