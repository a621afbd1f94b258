#include "host/desktop/services/DesktopBannerAds.h"

#include <limits>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Panel.h"

namespace {
constexpr float kStripHeight = 6;
const engine::Color3B kStripColor{224, 168, 58};
}  // namespace

std::string DesktopBannerAds::stripName(const std::string& placement) {
    return "banner_" + placement;
}

void DesktopBannerAds::cache(const std::string& placement) {
    if (initialized_) cached_.insert(placement);
}

void DesktopBannerAds::show(const std::string& placement) {
    if (!isCached(placement)) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    ++shows_;
    if (scene->getChildByName(stripName(placement))) return;
    auto strip = engine::ui::Panel::create();
    strip->setBackgroundColor(kStripColor);
    strip->setBackgroundColorOpacity(160);
    strip->setContentSize({engine::Director::kDesignSize.width, kStripHeight});
    strip->setPosition(0, 0);
    scene->addChild(strip, std::numeric_limits<int>::max(), stripName(placement));
}
