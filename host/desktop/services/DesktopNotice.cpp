#include "host/desktop/services/DesktopNotice.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace DesktopNotice {

namespace {

// Above the game's layers and its overlays; the strip takes no touches, so it blocks nothing.
constexpr int kZOrder = 0x7fffff10;
constexpr const char* kFont = "main.ttf";
constexpr float kFontSize = 26;
constexpr float kTextWidth = 580;
constexpr float kPadding = 18;
constexpr float kFadeSeconds = 0.3f;
const engine::Color3B kBackground{20, 24, 48};
constexpr uint8_t kBackgroundOpacity = 230;

}  // namespace

bool show(const std::string& text, float seconds) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    if (engine::Node* shown = scene->getChildByName(kNodeName)) shown->removeFromParent();

    auto strip = engine::ui::Panel::create();
    strip->setBackgroundColor(kBackground);
    strip->setBackgroundColorOpacity(kBackgroundOpacity);
    auto label = engine::ui::Text::create(text, kFont, kFontSize);
    label->setTextColor({255, 255, 255, 255});
    label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    label->setTextAreaSize({kTextWidth, 0});
    const engine::Size screen = engine::Director::kDesignSize;
    const float height = label->getContentSize().height + 2 * kPadding;
    strip->setContentSize({screen.width, height});
    strip->setAnchorPoint({0, 0.5f});
    strip->setPosition(0, screen.height / 2);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(screen.width / 2, height / 2);
    strip->addChild(label);
    strip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(std::max(0.0f, seconds - kFadeSeconds)),
         engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
    scene->addChild(strip, kZOrder, kNodeName);
    return true;
}

}  // namespace DesktopNotice
