/*
 * Takes the Panel_bg node out of the status layout as this layer's one child, and fails init if
 * either is missing.
 */
#include "game/menus/EmptyMenuPanel.h"

#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "game/menus/StatusScene.h"

engine::RefPtr<EmptyMenuPanel> EmptyMenuPanel::create() {
    return engine::makeRef<EmptyMenuPanel>();
}

bool EmptyMenuPanel::init() {
    if (!Layer::init()) return false;
    engine::RefPtr<engine::Node> layout = engine::ui::loadLayout(StatusScene::kLayout);
    engine::RefPtr<engine::Node> frame = layout ? layout->getChildByName("Panel_bg") : nullptr;
    if (!frame) return false;
    // frame holds a reference, so the node outlives its old parent until addChild takes it.
    frame->removeFromParent(false);
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(frame.get())) {
        widget->setTouchEnabled(true);
        widget->setSwallowTouches(true);
    }
    addChild(std::move(frame));
    return true;
}
