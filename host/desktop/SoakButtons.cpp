#include "host/desktop/SoakButtons.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "host/desktop/services/DesktopPurchaseSandbox.h"

namespace kk::desktop {

namespace {

constexpr const char* kPayButton = "btn_pay";

void collect(const engine::Node& node, bool insideSandbox, std::vector<OnScreenButton>& found) {
    if (!node.isVisible()) return;
    insideSandbox = insideSandbox || node.getName() == DesktopPurchaseSandbox::kOverlayName;
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
    if (widget && widget->isTouchEnabled() && widget->isEnabled()) {
        const engine::Size size = node.getContentSize();
        const engine::Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
        const engine::Size design = engine::Director::kDesignSize;
        if (centre.x >= 0 && centre.y >= 0 && centre.x <= design.width && centre.y <= design.height)
            found.push_back(
                {node.getName(), centre, insideSandbox && node.getName() == kPayButton, widget});
    }
    for (const auto& child : node.getChildren()) collect(*child, insideSandbox, found);
}

}  // namespace

std::vector<OnScreenButton> SoakButtons::find(const engine::Node& root) {
    std::vector<OnScreenButton> found;
    collect(root, false, found);
    return found;
}

std::vector<OnScreenButton> SoakButtons::findInRunningScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? find(*scene) : std::vector<OnScreenButton>{};
}

bool SoakButtons::paysForPack(engine::Vec2 at) {
    for (const OnScreenButton& button : findInRunningScene())
        if (button.paysForPack && button.widget->hitTest(at)) return true;
    return false;
}

}  // namespace kk::desktop
