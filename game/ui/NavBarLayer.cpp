/*
 * Binds the scene's tab bar and turns taps on its buttons into tab requests. initNode has to
 * succeed first; setButtons then gives each button its tag and the shared handler, and the handler
 * sends that tag through TabRequest. Later tab changes need only setButtonEnable, which leaves
 * tags and handlers as they are. While no bar is bound, button returns null and the public methods
 * do nothing or give an empty rectangle.
 */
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
constexpr const char* kButtonPanel = "Panel_bg";

std::string buttonName(int n) { return "btn" + std::to_string(n); }
}  // namespace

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
    // One handler serves all five buttons and captures nothing; the sender's tag tells them apart.
    touchHandler_ = [](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) return;
        auto* pressed = static_cast<engine::ui::Widget*>(sender);
        // Untouchable until the tab change it asks for is done.
        pressed->setTouchEnabled(false);
        TabRequest::send(pressed->getTag());
    };
}

// Separate from initNode, so the same check can run on a lookup the caller owns and reports.
void NavBarLayer::requireNodes(engine::ui::LayoutNodes& navBar) {
    navBar.require<engine::ui::Panel>(kButtonPanel);
    engine::ui::LayoutNodes panel = navBar.part(kButtonPanel);
    for (int i = 1; i <= kTabCount; ++i) panel.require<engine::ui::Widget>(buttonName(i));
}

bool NavBarLayer::initNode(engine::Node* navBar) {
    engine::ui::LayoutNodes nodes(navBar, "tab bar");
    requireNodes(nodes);
    // A refused node also drops the bar bound before, so the buttons of an old scene are not used
    // by mistake.
    bar_ = nodes.report() ? navBar : nullptr;
    return bar_ != nullptr;
}

engine::ui::Widget* NavBarLayer::button(int n) const {
    if (!bar_) return nullptr;
    auto* panel = bar_->getChildByName(kButtonPanel);
    if (!panel) return nullptr;
    return panel->getChildByName<engine::ui::Widget>(buttonName(n));
}

void NavBarLayer::setButtons(int selected) {
    if (!bar_) return;
    // Used without a null check because initNode accepts only a bar that has this panel and all
    // five buttons.
    auto* panel = bar_->getChildByName<engine::ui::Panel>(kButtonPanel);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    for (int i = 1; i <= kTabCount; ++i) {
        engine::ui::Widget* tab = button(i);
        tab->setTag(i);
        if (auto* asButton = dynamic_cast<engine::ui::Button*>(tab))
            asButton->setPressedActionEnabled(true);
        tab->addTouchEventListener(touchHandler_);
        // The selected tab takes no taps, so it cannot be asked for again while it is open.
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
        // A tab with no stored value counts as hidden.
        if (engine::ui::Widget* tab = button(i))
            tab->setVisible(store.getBool(KeyPattern::format(keys::navbar_visible, i), false));
    }
}

engine::Rect NavBarLayer::getButtonRect(int n) const {
    engine::ui::Widget* tab = button(n);
    if (!tab) return {};
    // The position is in the parent's coordinates, so the parent does the conversion, not the
    // button.
    engine::Vec2 world = tab->getParent()->convertToWorldSpace(tab->getPosition());
    engine::Size size = tab->getContentSize();
    // Takes the position as the middle of the bottom edge: at world x 192 a button 128 wide starts
    // at 128, or at 22 on a tablet.
    float x = world.x - size.width * 0.5f;
    if (engine::KeyValueStore::shared().getBool(keys::device_ipad, false)) x -= kTabletShift;
    return {x, world.y, size.width, size.height};
}
