// DesktopPurchaseSandbox: the purchase service on the desktop. A purchase
// lays a modal choice over the running scene showing the product, with
// three buttons that end it as the real store could: "btn_pay" (succeeded),
// "btn_cancel" (cancelled) and "btn_fail" (failed). The choice takes one
// answer; a purchase that cannot be offered (not initialised, an unknown
// product, another choice still open, no scene) fails at the next frame. A
// choice whose scene went away before it was answered counts as cancelled
// when the next purchase comes. No money moves anywhere.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "game/platform/PurchaseService.h"

class DesktopPurchaseSandbox : public PurchaseService {
public:
    static constexpr const char* kOverlayName = "purchase_sandbox";
    // Above every layer of the game, banner strip included.
    static constexpr int kOverlayZOrder = 0x7ffffff0;

    enum class Choice { Pay, Cancel, Fail };

    ~DesktopPurchaseSandbox() override;

    void initialize() override { initialized_ = true; }
    void setListener(PurchaseListener* listener) override { listener_ = listener; }
    void purchase(const std::string& productName) override;

    bool isChoiceOpen() const { return overlay_ != nullptr; }

private:
    void openChoice(const PurchaseProduct& product);
    void answer(Choice choice);
    void failLater(const PurchaseProduct& product, const std::string& message);

    bool initialized_ = false;
    PurchaseListener* listener_ = nullptr;
    engine::RefPtr<engine::Node> overlay_;
    PurchaseProduct pending_;
    // Lets a notification queued for the next frame see whether the sandbox still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
