// The shop played through the real game scene from prepared stores: the
// rows and their prices, a boss ticket bought for heads or refused, each pack
// paid, cancelled or failed in the desktop sandbox, what reaches the disk at
// every step, answers that come late, twice or unasked, and the tips bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/menus/ShopFixture.h"

namespace kk::testing {
namespace {

constexpr double kPack = PurchaseRecovery::kHeadsPerPack;
constexpr int kElixirs = PurchaseRecovery::kElixirsPerPack;

class ShopSceneTest : public ShopTest {};

TEST_F(ShopSceneTest, OpensWithItsThreeRowsPricedForTheStage) {
    prepareShopper(3, 1000);
    startShopping();
    TabRequest::send(2);
    ShopScene* panel = shop();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), GameScene::kOrderMenuPanel);
    EXPECT_EQ(panel->getMain()->getName(), "main");
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, -1136));
    EXPECT_EQ(panel->getBubble()->getOpacity(), 0);
    harness_->stepSeconds(0.4);
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getMain()->getOpacity(), 255);

    struct Row {
        const char* name;
        const char* profile;
        const char* price;
    };
    const Row rows[] = {
        {"BOSS券", "挑战关卡BOSS！", "¥40,000"},  // stage 3's boss
        {"首", "用现今购入1000万首级", "d0,99"},
        {"灵药 x5", "能够立刻解除技能的冷却。", "d0,99"},
    };
    ASSERT_EQ(panel->getList()->getItems().size(), 3u);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        engine::Node* row = panel->getList()->getItem(r);
        engine::ui::Button* button = buyButton(r);
        EXPECT_EQ(button->getParent(), row);
        EXPECT_EQ(button->getTag(), r);
        EXPECT_EQ(textOf(row, "txt_name"), rows[r].name);
        EXPECT_EQ(textOf(row, "txt_profile"), rows[r].profile);
        EXPECT_EQ(textOf(button, "txt_kin"), rows[r].price);
        EXPECT_FALSE(row->getChildByName("txt_level")->isVisible());
        EXPECT_FALSE(button->getChildByName("txt_lv")->isVisible());
        // The price stands where the hidden level caption was, 20 higher than the layout has it.
        EXPECT_EQ(button->getChildByName("txt_kin")->getPositionY(), 22 + 20);
    }
}

TEST_F(ShopSceneTest, ATicketAndItsPriceLeaveInOneFlush) {
    struct Case {
        int stage;
        int bossId;
        double heads;
        double price;
        const char* question;
    };
    const Case cases[] = {
        {1, 1, 250, 100, "要消耗100首级，\n可以吗？"},
        {3, 3, 40000, 40000, "要消耗40,000首级，\n可以吗？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        prepareShopper(c.stage, c.heads);
        store().setInt(KeyPattern::format(keys::boss_ticket, c.bossId), 2);
        store().flush();
        startShopping();
        openShop();
        played.clear();
        tap(buyButton(ShopScene::kTicketRow));
        EXPECT_EQ(played.front(), "select.mp3");
        EXPECT_FALSE(buyButton(ShopScene::kTicketRow)->isEnabled());
        engine::Node* dialog = shop()->getChildren().back()->getChildByName("Panel_bg");
        EXPECT_EQ(textOf(dialog->getChildByName("dialog"), "msg"), c.question);
        answer(shop(), "btn_yes");
        EXPECT_TRUE(buyButton(ShopScene::kTicketRow)->isEnabled());
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.heads - c.price);
        // The crash: only what was flushed survives, and both were.
        harness_->reloadStore();
        EXPECT_EQ(storedInt(keys::boss_ticket, c.bossId), 3);
        EXPECT_DOUBLE_EQ(store().getDouble(keys::money), c.heads - c.price);
        crash();
    }
}

TEST_F(ShopSceneTest, ATicketRefusedOrDeclinedChangesNothing) {
    struct Case {
        const char* what;
        double heads;
        const char* message;
        const char* button;  // of the dialog that opens
    };
    const Case cases[] = {
        {"too few heads", 99, "所需首级不足。", "btn_ok"},
        {"second thoughts", 500, "要消耗100首级，\n可以吗？", "btn_no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareShopper(1, c.heads);
        startShopping();
        openShop();
        tap(buyButton(ShopScene::kTicketRow));
        EXPECT_EQ(openMessage(shop()), c.message);
        EXPECT_FALSE(buyButton(ShopScene::kTicketRow)->isEnabled());
        answer(shop(), c.button);
        EXPECT_TRUE(buyButton(ShopScene::kTicketRow)->isEnabled());
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.heads);
        EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::boss_ticket, 1)), 0);
        crash();
    }
}

TEST_F(ShopSceneTest, EachPackPaidCancelledOrFailedInTheSandbox) {
    struct Case {
        int row;
        const char* choice;
        double heads;  // after
        int elixirs;   // after
    };
    const Case cases[] = {
        {ShopScene::kHeadsRow, "btn_pay", 500 + kPack, 2},
        {ShopScene::kElixirsRow, "btn_pay", 500, 2 + kElixirs},
        {ShopScene::kHeadsRow, "btn_cancel", 500, 2},
        {ShopScene::kElixirsRow, "btn_cancel", 500, 2},
        {ShopScene::kHeadsRow, "btn_fail", 500, 2},
        {ShopScene::kElixirsRow, "btn_fail", 500, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.choice);
        prepareShopper(1, 500, 2);
        startShopping();
        openShop();
        tap(buyButton(c.row));
        EXPECT_TRUE(loadingShown());
        // While the store is asked the pressed button stays off, the others stay usable.
        EXPECT_FALSE(buyButton(c.row)->isEnabled());
        for (int other = 0; other < ShopScene::kRows; ++other)
            if (other != c.row) {
                EXPECT_TRUE(buyButton(other)->isEnabled()) << other;
            }
        tap(sandboxButton(c.choice));
        harness_->stepSeconds(0.9);
        EXPECT_TRUE(loadingShown()) << "the answer is settled a second later";
        EXPECT_FALSE(buyButton(c.row)->isEnabled());
        harness_->stepSeconds(0.2);
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(buyButton(c.row)->isEnabled());
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.heads);

        engine::KeyValueStore disk = onDisk();
        EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), c.heads);
        EXPECT_EQ(disk.getInt(keys::cooler_num), c.elixirs);
        EXPECT_FALSE(disk.getBool(keys::purchase_kubi));
        EXPECT_FALSE(disk.getBool(keys::purchase_cooler));
        crash();
    }
}

// The process dies after each step of a pack purchase. What the disk holds is
// always before the purchase, paid and still to grant, or granted; the next
// start settles a paid pack, so the player ends with it exactly once.
TEST_F(ShopSceneTest, ACrashAtEveryStepOfAPackPurchaseLeavesItBeforeOrAfter) {
    struct Case {
        const char* step;
        int row;
        double heads;  // settled, after the next start
        int elixirs;
    };
    const Case cases[] = {
        {"buy tapped", ShopScene::kHeadsRow, 500, 2},
        {"paid", ShopScene::kHeadsRow, 500 + kPack, 2},
        {"granted", ShopScene::kHeadsRow, 500 + kPack, 2},
        {"buy tapped", ShopScene::kElixirsRow, 500, 2},
        {"paid", ShopScene::kElixirsRow, 500, 2 + kElixirs},
        {"granted", ShopScene::kElixirsRow, 500, 2 + kElixirs},
    };
    for (const Case& c : cases) {
        const std::string step = c.step;
        SCOPED_TRACE(step + " " + std::to_string(c.row));
        prepareShopper(1, 500, 2);
        startShopping();
        openShop();
        // Every flush of the purchase leaves a consistent disk.
        store().setFlushObserver([](const engine::KeyValueStore& flushed, bool) {
            const bool pending = flushed.getBool(keys::purchase_kubi, false) ||
                                 flushed.getBool(keys::purchase_cooler, false);
            const bool granted =
                flushed.getDouble(keys::money, 0) > 500 || flushed.getInt(keys::cooler_num, 0) > 2;
            EXPECT_FALSE(pending && granted) << "granted and still pending";
        });
        tap(buyButton(c.row));
        if (step != "buy tapped") tap(sandboxButton("btn_pay"));
        if (step == "granted") harness_->stepSeconds(1.1);
        store().setFlushObserver(nullptr);
        crash();

        start();
        harness_->stepSeconds(5.2);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.heads);
        crash();
        EXPECT_DOUBLE_EQ(store().getDouble(keys::money), c.heads);
        EXPECT_EQ(store().getInt(keys::cooler_num), c.elixirs);
        EXPECT_FALSE(store().getBool(keys::purchase_kubi));
        EXPECT_FALSE(store().getBool(keys::purchase_cooler));
        crash();
    }
}

// Answers that come after the shop was closed, or twice, grant exactly once.
TEST_F(ShopSceneTest, LateAndRepeatedAnswersGrantOnce) {
    struct Case {
        const char* what;
        // Closes the shop at this point: 0 never, 1 before the answer, 2 before its grant.
        int closeAt;
        bool repeated;
    };
    const Case cases[] = {
        {"answer after the shop closed", 1, false},
        {"shop closed before the grant", 2, false},
        {"answer heard twice", 0, true},
        {"answer twice after the shop closed", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareShopper(1, 500);
        startShopping();
        openShop();
        tap(buyButton(ShopScene::kHeadsRow));
        if (c.closeAt == 1) openTab(3);
        PurchaseListener* heard =
            shop() ? static_cast<PurchaseListener*>(shop()) : &PackPurchases::lateListener();
        PurchaseProduct product = PurchaseService::productFor("kubi");
        product.token = std::string("GPA.") + c.what;  // each case a payment of its own
        heard->onPurchaseSucceeded(product);
        if (c.repeated) heard->onPurchaseSucceeded(product);
        if (c.closeAt == 2) openTab(3);
        harness_->stepSeconds(1.2);
        if (c.repeated && shop()) heard->onPurchaseSucceeded(product);
        harness_->stepSeconds(1.2);

        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 500 + kPack);
        engine::KeyValueStore disk = onDisk();
        EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), 500 + kPack);
        EXPECT_FALSE(disk.getBool(keys::purchase_kubi));
        // The next start finds nothing left to grant.
        crash();
        start();
        harness_->stepSeconds(5.2);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 500 + kPack);
        crash();
    }
}

// A store delivers a payment again until it is acknowledged, also to a
// process that never asked for it: it is the player's, and granted.
TEST_F(ShopSceneTest, APaymentNobodyAskedForInThisProcessIsGranted) {
    prepareShopper(1, 500, 2);
    startShopping();
    openShop();
    PurchaseProduct elixirs = PurchaseService::productFor("cooler");
    elixirs.token = "GPA.0002";
    PurchaseProduct heads = PurchaseService::productFor("kubi");
    heads.token = "GPA.0003";
    shop()->onPurchaseSucceeded(elixirs);
    PackPurchases::lateListener().onPurchaseSucceeded(heads);
    harness_->stepSeconds(1.2);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 500 + kPack);
    engine::KeyValueStore disk = onDisk();
    EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), 500 + kPack);
    EXPECT_EQ(disk.getInt(keys::cooler_num), 2 + kElixirs);
    EXPECT_FALSE(disk.getBool(keys::purchase_cooler));
    EXPECT_FALSE(disk.getBool(keys::purchase_kubi));
    for (int row = 0; row < ShopScene::kRows; ++row)
        EXPECT_TRUE(buyButton(row)->isEnabled()) << row;
}

// The first tip shows 2 s after the panel opens, each stays 6 s, the bubble
// is empty for 2 s; during the tutorial it never shows.
TEST_F(ShopSceneTest, TheTipsBubbleComesAndGoes) {
    prepareShopper(1, 500);
    startShopping();
    openShop();
    ShopScene* panel = shop();
    ASSERT_GE(panel->getTips().size(), 5u);
    EXPECT_LE(panel->getTips().size(), size_t(ShopScene::kMaxTips));
    auto bubbleUp = [panel] { return panel->getBubble()->getOpacity() == 255; };
    auto bubbleGone = [panel] { return panel->getBubble()->getOpacity() == 0; };
    // 0.4 s have run since the first frame; each fade takes 0.5 s.
    harness_->stepSeconds(1.5);
    EXPECT_TRUE(bubbleGone());
    harness_->stepSeconds(0.7);
    EXPECT_TRUE(bubbleUp());
    const std::string first = panel->getTipText()->getString();
    const auto& tips = panel->getTips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), first), tips.end()) << first;
    harness_->stepSeconds(5.3);  // 7.9 s
    EXPECT_TRUE(bubbleUp());
    harness_->stepSeconds(0.8);  // 8.7 s
    EXPECT_TRUE(bubbleGone());
    harness_->stepSeconds(1.2);  // 9.9 s
    EXPECT_TRUE(bubbleGone());
    harness_->stepSeconds(0.8);  // 10.7 s
    EXPECT_TRUE(bubbleUp());

    crash();
    prepareShopper(1, 500);
    // In the shop's step of the tutorial (its conversation read already).
    putTutorialBefore(9);
    store().setBool(KeyPattern::format(keys::shop_kaiwa_end, 1), true);
    store().flush();
    startShopping();
    openShop();
    harness_->stepSeconds(20);
    EXPECT_EQ(shop()->getBubble()->getOpacity(), 0);
}

}  // namespace
}  // namespace kk::testing
