// Pictures of the shop, drawn headless and saved for a person to look at (the
// folder is printed): the panel with a tip in the keeper's bubble, and the
// desktop sandbox's choice over it, and the notice of a payment refused for
// want of a purchase token. Probed where the rows, the bubble, the choice and
// the notice must show.
#include <gtest/gtest.h>

#include "game/ui/SaveNotice.h"
#include "tests/game/menus/ShopFixture.h"
#include "tests/support/Screenshots.h"

namespace kk::testing {
namespace {

class ShopScreenshotTest : public ScreenshotTest<ShopTest> {
protected:
    ShopScreenshotTest() : ScreenshotTest("kk-shop-screenshots") {}
};

TEST_F(ShopScreenshotTest, TheShopWithATipAndTheSandboxChoiceOverIt) {
    prepareShopper(2, 123456);
    startShopping();
    openShop();
    harness_->stepSeconds(2.2);  // the first tip is up
    ASSERT_EQ(shop()->getBubble()->getOpacity(), 255);
    renderer().renderScene();
    saveTo("shop.png");

    auto paper = [](engine::Color4B p) { return p.r > 200 && p.g > 180 && p.r > p.b + 30; };
    auto red = [](engine::Color4B p) { return p.r > p.g + 80; };
    // The bubble's paper, the keeper beside it, and the three red buy buttons.
    EXPECT_TRUE(paper(renderer().pixelAt(560, 900)));
    int keeperPixels = 0;
    for (int y = 700; y < 900; y += 4) keeperPixels += !paper(renderer().pixelAt(130, y));
    EXPECT_GT(keeperPixels, 10) << "no shop keeper drawn";
    for (float y : {590.f, 442.f, 294.f}) EXPECT_TRUE(red(renderer().pixelAt(436, y))) << y;

    tap(buyButton(ShopScene::kHeadsRow));
    harness_->stepSeconds(0.4);
    ASSERT_NE(sandboxButton("btn_pay"), nullptr);
    renderer().renderScene();
    saveTo("shop_sandbox_choice.png");
    // The choice dims the shop behind it.
    const engine::Color4B dimmed = renderer().pixelAt(560, 1000);
    EXPECT_LT(dimmed.r, 150);

    // Paid: once the pack is granted the player is told it has arrived.
    tap(sandboxButton("btn_pay"));
    harness_->stepSeconds(1.5);
    EXPECT_EQ(openMessage(shop()), "购买成功！\n1000万首级已到账。");
    renderer().renderScene();
    saveTo("shop_pack_arrived.png");
}

TEST_F(ShopScreenshotTest, APaymentWithoutATokenIsToldOverTheShop) {
    prepareShopper(2, 123456);
    startShopping();
    openShop();
    harness_->stepSeconds(0.5);
    PurchaseProduct paid = PurchaseService::productFor("kubi");
    ::testing::internal::CaptureStderr();
    PackPurchases::lateListener().onPurchaseSucceeded(paid);
    ::testing::internal::GetCapturedStderr();
    harness_->stepSeconds(0.5);
    engine::Node* notice = engine::Director::getInstance()->getRunningScene()->getChildByName(
        SaveNotice::kNodeName);
    ASSERT_NE(notice, nullptr) << "the refusal is not told";
    renderer().renderScene();
    saveTo("shop_payment_refused.png");
}

}  // namespace
}  // namespace kk::testing
