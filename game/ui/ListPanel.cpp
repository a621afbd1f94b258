#include "game/ui/ListPanel.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::ui::LayoutNodes;

constexpr const char* kRow = "Panel_bg";
constexpr engine::Vec2 kOffScreen{0, -1136};
constexpr float kFadeInSeconds = 0.1f;
constexpr float kSlideInSeconds = 0.3f;

}  // namespace

ListPanel::ListPanel(const char* layout, const char* rowLayout)
    : layout_(layout), rowLayout_(rowLayout) {}

ListPanel::~ListPanel() {
    if (list_) list_->removeAllItems();
    if (main_) main_->removeFromParent();
}

void ListPanel::requireMainNodes(LayoutNodes&) {}
void ListPanel::requireUiNodes(LayoutNodes&) {}
void ListPanel::requireDrawnRowNodes(LayoutNodes&) {}
void ListPanel::onListUp() {}

// Everything the panel and its rows look up, asked for once.
bool ListPanel::holdsPanelNodes() {
    LayoutNodes nodes(main_.get(), layout_);
    nodes.require<engine::ui::Widget>("Panel_bg");
    nodes.require<engine::ui::Widget>("Panel_scroll");
    nodes.require<engine::ui::Widget>("Panel_scroll/Panel_main");
    LayoutNodes main = nodes.part("Panel_scroll/Panel_main");
    requireMainNodes(main);
    nodes.require<engine::ui::Widget>("Panel_scroll/Panel_ui");
    nodes.require<engine::ui::ListView>("Panel_scroll/Panel_ui/ListView");
    LayoutNodes ui = nodes.part("Panel_scroll/Panel_ui");
    requireUiNodes(ui);
    return nodes.report();
}

bool ListPanel::holdsRowNodes() {
    LayoutNodes nodes = LayoutNodes::load(rowLayout_);
    LayoutNodes row = nodes.part(kRow);
    requireRowNodes(row);
    if (!nodes.report()) return false;
    LayoutNodes drawn(nodes.root(), rowLayout_);
    LayoutNodes drawnRow = drawn.part(kRow);
    requireDrawnRowNodes(drawnRow);
    drawn.reportOnce();
    return true;
}

bool ListPanel::init() {
    if (!Layer::init()) return false;
    main_ = engine::ui::loadLayout(layout_);
    if (!main_ || !holdsPanelNodes() || !holdsRowNodes()) return false;
    main_->setName("main");
    main_->setOpacity(0);
    addChild(main_);
    scroll_ = main_->getChildByName("Panel_scroll");
    Node* ui = scroll_->getChildByName("Panel_ui");
    // Touches outside the list go on to the panel's background behind.
    for (Node* panel : {scroll_, scroll_->getChildByName("Panel_main"), ui})
        static_cast<engine::ui::Widget*>(panel)->setSwallowTouches(false);
    list_ = ui->getChildByName<engine::ui::ListView>("ListView");
    scroll_->setPosition(kOffScreen);
    scheduleUpdate();
    return true;
}

void ListPanel::update(float) {
    if (listBuilt_) return;
    unscheduleUpdate();
    enter();
}

void ListPanel::enter() {
    listBuilt_ = true;
    main_->runAction(engine::FadeIn::create(kFadeInSeconds));
    fillList();
    scroll_->runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideInSeconds, {0, 0}),
                                  engine::CallFunc::create([this] { onListUp(); })}));
}

RefPtr<Node> ListPanel::newRow() const {
    RefPtr<Node> layout = engine::ui::loadLayout(rowLayout_);
    RefPtr<Node> row = layout ? layout->getChildByName(kRow) : nullptr;
    if (row) row->removeFromParent(false);
    return row;
}

Node* ListPanel::gameScene() const {
    Node* layout = getParent();
    return layout ? layout->getParent() : nullptr;
}
