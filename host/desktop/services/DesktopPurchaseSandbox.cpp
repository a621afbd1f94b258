#include "host/desktop/services/DesktopPurchaseSandbox.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "host/desktop/services/PanelParts.h"

namespace {

using PanelParts::kFont;

struct ChoiceButton {
    const char* name;
    const char* caption;
    DesktopPurchaseSandbox::Choice choice;
    float x;
};

const ChoiceButton kButtons[] = {
    {"btn_pay", "付款", DesktopPurchaseSandbox::Choice::Pay, 150},
    {"btn_cancel", "取消", DesktopPurchaseSandbox::Choice::Cancel, 320},
    {"btn_fail", "失败", DesktopPurchaseSandbox::Choice::Fail, 490},
};

// Each payment has a token of its own, never one an earlier run of the game
// may have kept as granted.
std::string freshToken() {
    std::random_device source;
    char token[48];
    std::snprintf(token, sizeof token, "sandbox-%08x%08x%08x%08x", source(), source(), source(),
                  source());
    return token;
}

}  // namespace

DesktopPurchaseSandbox::~DesktopPurchaseSandbox() {
    if (overlay_) overlay_->removeFromParent();
}

void DesktopPurchaseSandbox::purchase(const std::string& productName) {
    PurchaseProduct product = productFor(productName);
    if (!initialized_) return failLater(product, "store not initialised");
    if (product.storeId.empty()) return failLater(product, "unknown product");
    if (overlay_ && !overlay_->isRunning()) answer(Choice::Cancel);
    if (overlay_) return failLater(product, "another purchase is in progress");
    if (!engine::Director::getInstance()->getRunningScene())
        return failLater(product, "no window to ask in");
    openChoice(product);
}

void DesktopPurchaseSandbox::failLater(const PurchaseProduct& product, const std::string& message) {
    // Later, as a real store answers, so the caller never hears back inside its own call.
    std::weak_ptr<bool> alive = alive_;
    engine::MainThreadQueue::instance().post([this, alive, product, message] {
        if (alive.expired()) return;
        if (listener_) listener_->onPurchaseFailed(product, message);
    });
}

void DesktopPurchaseSandbox::openChoice(const PurchaseProduct& product) {
    using namespace engine::ui;
    pending_ = product;
    const engine::Size screen = engine::Director::kDesignSize;

    auto overlay = Panel::create();
    PanelParts::dimScreen(*overlay);
    overlay->addChild(
        PanelParts::box({560, 360}, {0.5f, 0.5f}, {screen.width / 2, screen.height / 2}));
    overlay->addChild(PanelParts::title("沙盒商店", 32, {screen.width / 2, 698}));
    overlay->addChild(PanelParts::text(product.displayName, 28, {screen.width / 2, 610}));

    auto answered = std::make_shared<bool>(false);
    for (const ChoiceButton& spec : kButtons) {
        auto button = Button::create("ui_btn_small_normal.png", "ui_btn_small_pressed.png");
        if (!button) button = Button::create();
        if (button->getContentSize().width == 0) button->setContentSize({150, 70});
        button->setName(spec.name);
        button->setTitleText(spec.caption);
        button->setTitleFontName(kFont);
        button->setTitleFontSize(28);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(spec.x, 480);
        button->setTouchEnabled(true);
        button->setPressedActionEnabled(true);
        Choice choice = spec.choice;
        button->addTouchEventListener([this, choice, answered](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::ENDED || *answered) return;
            *answered = true;
            answer(choice);
        });
        overlay->addChild(button);
    }

    overlay_ = overlay;
    engine::Director::getInstance()->getRunningScene()->addChild(overlay, kOverlayZOrder,
                                                                 kOverlayName);
}

void DesktopPurchaseSandbox::answer(Choice choice) {
    engine::RefPtr<engine::Node> overlay = std::move(overlay_);
    overlay->removeFromParent();
    PurchaseProduct product = pending_;
    if (!listener_) return;
    switch (choice) {
        case Choice::Pay:
            product.token = freshToken();
            listener_->onPurchaseSucceeded(product);
            break;
        case Choice::Cancel:
            listener_->onPurchaseCancelled(product);
            break;
        case Choice::Fail:
            listener_->onPurchaseFailed(product, "payment declined in the sandbox");
            break;
    }
}
