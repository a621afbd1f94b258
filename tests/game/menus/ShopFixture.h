// The shop played through the real game scene: the menu panels installed, the
// desktop purchase sandbox ready, and helpers to open the shop, press its buy
// buttons and answer the sandbox's choice.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/menus/PackPurchases.h"
#include "game/menus/ShopScene.h"
#include "host/desktop/services/DesktopPurchaseSandbox.h"
#include "game/platform/PurchaseService.h"
#include "game/story/ShopKaiwa.h"
#include "game/ui/LoadingLayer.h"
#include "tests/game/menus/MenuFixture.h"

namespace kk::testing {

class ShopTest : public MenuTest {
protected:
    void TearDown() override {
        MenuTest::TearDown();
        PackPurchases::reset();
        ShopKaiwa::destroyInstance();
        LoadingLayer::destroyInstance();
    }

    // The game scene started, as the application starts it, with its purchase service.
    void startShopping() {
        start();
        PurchaseService::shared().initialize();
    }
    // The process dies: what was flushed survives, nothing held in memory
    // does (the awaited answers, the store's open choice).
    void crash() {
        restartProcess();
        PackPurchases::reset();
        DesktopServices::install();
    }
    void openShop() {
        openTab(2);
        ASSERT_NE(shop(), nullptr);
    }
    ShopScene* shop() const { return dynamic_cast<ShopScene*>(scene()->currentPanel); }
    engine::ui::Button* buyButton(int row) const { return shop()->getBuyButton(row); }

    // The sandbox's button on the running scene, or null when no choice is open.
    static engine::Node* sandboxButton(const char* name) {
        engine::Node* overlay = engine::Director::getInstance()->getRunningScene()->getChildByName(
            DesktopPurchaseSandbox::kOverlayName);
        return overlay ? overlay->getChildByName(name) : nullptr;
    }
    // Buys a pack and answers the sandbox's choice with that button.
    void buyPackAnswering(int row, const char* choice) {
        tap(buyButton(row));
        engine::Node* button = sandboxButton(choice);
        ASSERT_NE(button, nullptr) << "no sandbox choice for " << choice;
        tap(button);
    }
    static bool loadingShown() { return LoadingLayer::getInstance()->getOverlay() != nullptr; }

    // A player past the tutorial at a stage with these heads and elixirs.
    void prepareShopper(int stage, double heads, int elixirs = 0) {
        preparePastTutorial(stage);
        store().setDouble(keys::money, heads);
        store().setInt(keys::cooler_num, elixirs);
        store().flush();
    }
};

}  // namespace kk::testing
