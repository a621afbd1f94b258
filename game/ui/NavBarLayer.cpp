#include "game/ui/NavBarLayer.h"

#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TabRequest.h"

NavBarLayer* NavBarLayer::m_mySingleton = nullptr;

namespace {
constexpr float kTabletShift = 106;
}

NavBarLayer* NavBarLayer::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new NavBarLayer();
        m_mySingleton->retain();
    }
    return m_mySingleton;
}

void NavBarLayer::destroyInstance() {
    if (!m_mySingleton) return;
    NavBarLayer* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

NavBarLayer::NavBarLayer() {
    touchHandler_ = [](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) return;
        auto* pressed = static_cast<engine::ui::Widget*>(sender);
        // Untouchable until the tab change it asks for is done.
        pressed->setTouchEnabled(false);
        TabRequest::send(pressed->getTag());
    };
}

void NavBarLayer::initNode(engine::Node* navBar) { bar_ = navBar; }

engine::ui::Widget* NavBarLayer::button(int n) const {
    if (!bar_) return nullptr;
    auto* panel = bar_->getChildByName("Panel_bg");
    if (!panel) return nullptr;
    return panel->getChildByName<engine::ui::Widget>("btn" + std::to_string(n));
}

void NavBarLayer::setButtons(int selected) {
    auto* panel = bar_->getChildByName<engine::ui::Panel>("Panel_bg");
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    for (int i = 1; i <= kTabCount; ++i) {
        engine::ui::Widget* tab = button(i);
        tab->setTag(i);
        if (auto* asButton = dynamic_cast<engine::ui::Button*>(tab))
            asButton->setPressedActionEnabled(true);
        tab->addTouchEventListener(touchHandler_);
        tab->setTouchEnabled(i != selected);
        tab->setBright(i != selected);
    }
}

void NavBarLayer::setButtonEnable(int selected) {
    for (int i = 1; i <= kTabCount; ++i) {
        engine::ui::Widget* tab = button(i);
        if (!tab) continue;
        tab->setTouchEnabled(i != selected);
        tab->setBright(i != selected);
    }
}

void NavBarLayer::setButtonVisible() {
    auto& store = engine::KeyValueStore::shared();
    for (int i = 1; i <= kTabCount; ++i) {
        if (engine::ui::Widget* tab = button(i))
            tab->setVisible(store.getBool(KeyPattern::format(keys::navbar_visible, i), false));
    }
}

engine::Rect NavBarLayer::getButtonRect(int n) const {
    engine::ui::Widget* tab = button(n);
    if (!tab) return {};
    engine::Vec2 world = tab->getParent()->convertToWorldSpace(tab->getPosition());
    engine::Size size = tab->getContentSize();
    float x = world.x - size.width * 0.5f;
    if (engine::KeyValueStore::shared().getBool(keys::device_ipad, false)) x -= kTabletShift;
    return {x, world.y, size.width, size.height};
}
