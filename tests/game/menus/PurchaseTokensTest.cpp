// A store's payments taken once by their purchase token, through the real
// game scene headless: a payment delivered again after a restart (granted if
// it never was, only acknowledged if it was), a crash between the paid mark
// and the grant, two payments of one pack before the first grant, and the
// successes refused for want of a token or of a product. The store stand-in
// records each acknowledgement with what the disk held at that moment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/menus/PurchaseTokens.h"
#include "game/ui/SaveNotice.h"
#include "tests/game/menus/ShopFixture.h"

namespace kk::testing {
namespace {

constexpr double kPack = PurchaseRecovery::kHeadsPerPack;
constexpr int kElixirs = PurchaseRecovery::kElixirsPerPack;

// What the disk held when a token was acknowledged.
struct Acknowledged {
    std::string token;
    double heads;
    int elixirs;
    bool stillMarked;
    bool tokenKept;
};

// The store: the game's calls recorded, and its answers given by the test.
class RecordingStore : public PurchaseService {
public:
    RecordingStore(std::vector<Acknowledged>& acknowledged, std::string dataDir)
        : acknowledged_(acknowledged), dataDir_(std::move(dataDir)) {}

    void initialize() override {}
    void setListener(PurchaseListener* listener) override { listener_ = listener; }
    void purchase(const std::string&) override {}
    void acknowledge(const std::string& token) override {
        engine::KeyValueStore disk(dataDir_);
        disk.load();
        acknowledged_.push_back({token, disk.getDouble(keys::money), disk.getInt(keys::cooler_num),
                                 disk.getBool(keys::purchase_kubi) ||
                                     disk.getBool(keys::purchase_cooler),
                                 PurchaseTokens::isTaken(disk, token)});
    }

    void deliver(const std::string& product, const std::string& token) {
        PurchaseProduct paid = productFor(product);
        paid.token = token;
        ASSERT_NE(listener_, nullptr);
        listener_->onPurchaseSucceeded(paid);
    }

private:
    std::vector<Acknowledged>& acknowledged_;
    std::string dataDir_;
    PurchaseListener* listener_ = nullptr;
};

class PurchaseTokensTest : public ShopTest {
protected:
    // A game started as the application starts it, its store the recording one.
    RecordingStore& startWithStore() {
        start();
        auto service = std::make_unique<RecordingStore>(acknowledged, dataDir_.string());
        RecordingStore& made = *service;
        PurchaseService::install(std::move(service));
        PackPurchases::install();
        return made;
    }
    static std::string noticeText() {
        engine::Node* strip =
            engine::Director::getInstance()->getRunningScene()->getChildByName(SaveNotice::kNodeName);
        if (!strip) return {};
        for (auto& child : strip->getChildren())
            if (auto* text = dynamic_cast<engine::ui::Text*>(child.get())) return text->getString();
        return {};
    }

    std::vector<Acknowledged> acknowledged;
};

TEST_F(PurchaseTokensTest, APaymentDeliveredAgainIsGrantedOnceAndAcknowledgedAfterItsGrant) {
    struct Case {
        const char* product;
        const char* token;
        double heads;  // after
        int elixirs;   // after
    };
    for (const Case& c : {Case{"kubi", "GPA.1111-2222", 500 + kPack, 2},
                          Case{"cooler", "GPA.3333-4444", 500, 2 + kElixirs}}) {
        SCOPED_TRACE(c.product);
        prepareShopper(1, 500, 2);
        // Nobody asked for it in this process: the store delivers it at its start.
        startWithStore().deliver(c.product, c.token);
        ASSERT_EQ(acknowledged.size(), 1u);
        const Acknowledged& first = acknowledged.front();
        EXPECT_EQ(first.token, c.token);
        EXPECT_DOUBLE_EQ(first.heads, c.heads) << "acknowledged before the grant was on disk";
        EXPECT_EQ(first.elixirs, c.elixirs);
        EXPECT_FALSE(first.stillMarked);
        EXPECT_TRUE(first.tokenKept);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.heads);

        // The acknowledgement was lost: the next start delivers it again.
        crash();
        startWithStore().deliver(c.product, c.token);
        harness_->stepSeconds(5.2);
        ASSERT_EQ(acknowledged.size(), 2u);
        EXPECT_EQ(acknowledged.back().token, c.token);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.heads);
        EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), c.heads);
        EXPECT_EQ(onDisk().getInt(keys::cooler_num), c.elixirs);
        acknowledged.clear();
        crash();
    }
}

// The process dies after the paid mark, before the grant and the
// acknowledgement. The next start hears the payment again before the
// field's own recovery has run: it is granted then, once.
TEST_F(PurchaseTokensTest, ACrashBetweenThePaidMarkAndTheGrantGrantsOnceAtTheNextStart) {
    prepareShopper(1, 500, 2);
    startShopping();
    openShop();
    tap(buyButton(ShopScene::kHeadsRow));
    PurchaseProduct paid = PurchaseService::productFor("kubi");
    paid.token = "GPA.3333";
    shop()->onPurchaseSucceeded(paid);
    EXPECT_TRUE(onDisk().getBool(keys::purchase_kubi));
    EXPECT_TRUE(PurchaseTokens::isTaken(onDisk(), "GPA.3333"));
    crash();

    startWithStore().deliver("kubi", "GPA.3333");
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_DOUBLE_EQ(acknowledged[0].heads, 500 + kPack);
    EXPECT_FALSE(acknowledged[0].stillMarked);
    harness_->stepSeconds(5.2);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 500 + kPack);
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), 500 + kPack);
}

// A second payment of a pack arrives while the first is still to grant:
// the mark holds one payment, so the first is granted before the second is marked.
TEST_F(PurchaseTokensTest, TwoPaymentsOfOnePackBeforeTheFirstGrantAreBothGranted) {
    prepareShopper(1, 500, 2);
    RecordingStore& store = startWithStore();
    openShop();
    tap(buyButton(ShopScene::kElixirsRow));
    store.deliver("cooler", "GPA.A");
    store.deliver("cooler", "GPA.B");
    harness_->stepSeconds(1.2);
    EXPECT_EQ(onDisk().getInt(keys::cooler_num), 2 + 2 * kElixirs);
    EXPECT_FALSE(onDisk().getBool(keys::purchase_cooler));
    ASSERT_EQ(acknowledged.size(), 2u);
    EXPECT_EQ(acknowledged[0].token, "GPA.A");
    EXPECT_EQ(acknowledged[0].elixirs, 2 + kElixirs);
    EXPECT_EQ(acknowledged[1].token, "GPA.B");
    EXPECT_EQ(acknowledged[1].elixirs, 2 + 2 * kElixirs);
    EXPECT_TRUE(buyButton(ShopScene::kElixirsRow)->isEnabled());
}

TEST_F(PurchaseTokensTest, ASuccessWithoutAUsableTokenOrForAnUnknownProductIsRefusedAndSaid) {
    struct Case {
        const char* what;
        const char* product;
        const char* token;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"no token", "kubi", "", PackPurchases::kNoTokenText, "no usable purchase token"},
        {"a token of two lines", "cooler", "GPA.1\nGPA.2", PackPurchases::kNoTokenText,
         "no usable purchase token"},
        {"an unknown product", "gems", "GPA.9", PackPurchases::kUnknownProductText,
         "sells no such product"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareShopper(1, 500, 2);
        RecordingStore& store = startWithStore();
        openShop();
        const bool asked = std::string(c.product) != "gems";
        if (asked) tap(buyButton(PackPurchases::packOf(c.product) == PaidPack::Heads
                                     ? ShopScene::kHeadsRow
                                     : ShopScene::kElixirsRow));
        ::testing::internal::CaptureStderr();
        store.deliver(c.product, c.token);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_EQ(noticeText(), c.text);
        harness_->stepSeconds(1.2);

        engine::KeyValueStore disk = onDisk();
        EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), 500);
        EXPECT_EQ(disk.getInt(keys::cooler_num), 2);
        EXPECT_FALSE(disk.getBool(keys::purchase_kubi));
        EXPECT_FALSE(disk.getBool(keys::purchase_cooler));
        EXPECT_FALSE(disk.has(keys::purchase_tokens));
        EXPECT_TRUE(acknowledged.empty()) << "a refused payment is left for the store to give back";
        // The request got its answer: the buttons come back.
        for (int row = 0; row < ShopScene::kRows; ++row)
            EXPECT_TRUE(buyButton(row)->isEnabled()) << row;
        EXPECT_FALSE(loadingShown());
        crash();
    }
}

}  // namespace
}  // namespace kk::testing
