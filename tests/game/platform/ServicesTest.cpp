// The desktop stand-ins of the host's services: what reaches the game's
// listeners, and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/BuildSettings.h"
#include "host/desktop/services/DesktopBannerAds.h"
#include "host/desktop/services/DesktopMovieRewardKit.h"
#include "host/desktop/services/DesktopPurchaseSandbox.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/platform/PurchaseService.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

class PurchaseLog : public PurchaseListener {
public:
    void onPurchaseSucceeded(const PurchaseProduct& p) override { add("paid " + p.name, p); }
    void onPurchaseFailed(const PurchaseProduct& p, const std::string&) override {
        add("failed " + p.name, p);
    }
    void onPurchaseCancelled(const PurchaseProduct& p) override { add("cancelled " + p.name, p); }

    std::vector<std::string> heard;
    std::string lastStoreId;

private:
    void add(const std::string& what, const PurchaseProduct& p) {
        heard.push_back(what);
        lastStoreId = p.storeId;
    }
};

class VideoLog : public Adfurikun::ADFMovieRewardDelegate {
public:
    void prepareSuccess(const char*) override { heard.push_back("prepared"); }
    void startPlaying(const char*, const char* network) override {
        heard.push_back(std::string("start ") + network);
    }
    void finishedPlaying(const char*) override { heard.push_back("finished"); }
    void failedPlaying(const char*) override { heard.push_back("failed"); }
    void adClose(const char*) override { heard.push_back("closed"); }

    std::vector<std::string> heard;
};

class ServicesTest : public shelltest::ShellTest {
protected:
    ServicesTest() { DesktopServices::install(); }
    ~ServicesTest() override { DesktopServices::install(); }

    engine::Node* sandboxButton(const char* name) {
        auto* overlay = scene->getChildByName(DesktopPurchaseSandbox::kOverlayName);
        return overlay ? overlay->getChildByName(name) : nullptr;
    }
};

using Strings = std::vector<std::string>;

TEST_F(ServicesTest, SandboxChoiceReachesTheListenerOnce) {
    struct Case {
        const char* button;
        const char* product;
        const char* heard;
        std::string storeId;
    } cases[] = {
        {"btn_pay", "kubi", "paid kubi", build_settings::store_product_kubi},
        {"btn_cancel", "cooler", "cancelled cooler", build_settings::store_product_cooler},
        {"btn_fail", "kubi", "failed kubi", build_settings::store_product_kubi},
    };
    auto& store = PurchaseService::shared();
    store.initialize();
    for (const Case& c : cases) {
        PurchaseLog log;
        store.setListener(&log);
        store.purchase(c.product);
        harness.stepFrames(1);
        EXPECT_TRUE(log.heard.empty()) << "nothing before the player chooses";
        ASSERT_TRUE(sandboxButton(c.button)) << c.button;
        engine::Vec2 at = centreOf(sandboxButton(c.button));
        harness.tap(at);
        harness.tap(at);
        harness.stepFrames(2);
        EXPECT_EQ(log.heard, Strings{c.heard}) << c.button;
        EXPECT_EQ(log.lastStoreId, c.storeId);
        EXPECT_FALSE(scene->getChildByName(DesktopPurchaseSandbox::kOverlayName));
        store.setListener(nullptr);
    }
}

TEST_F(ServicesTest, PurchasesThatCannotBeOfferedFailOnTheNextFrame) {
    auto& store = PurchaseService::shared();
    PurchaseLog log;
    store.setListener(&log);

    store.purchase("kubi");  // before initialise
    EXPECT_TRUE(log.heard.empty()) << "never inside the caller's own call";
    harness.stepFrames(1);
    EXPECT_EQ(log.heard, Strings{"failed kubi"});

    store.initialize();
    store.purchase("gold");
    store.purchase("cooler");
    store.purchase("kubi");  // while the cooler choice is open
    harness.stepFrames(1);
    EXPECT_EQ(log.heard, (Strings{"failed kubi", "failed gold", "failed kubi"}));

    harness.tap(centreOf(sandboxButton("btn_pay")));
    EXPECT_EQ(log.heard.back(), "paid cooler");
    store.setListener(nullptr);
}

TEST_F(ServicesTest, ChoiceLeftBehindByASceneChangeCountsAsCancelled) {
    auto& store = PurchaseService::shared();
    PurchaseLog log;
    store.initialize();
    store.setListener(&log);
    store.purchase("kubi");
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    harness.stepFrames(1);
    store.purchase("cooler");
    EXPECT_EQ(log.heard, Strings{"cancelled kubi"});
    harness.stepFrames(1);
    auto* overlay = engine::Director::getInstance()->getRunningScene()->getChildByName(
        DesktopPurchaseSandbox::kOverlayName);
    ASSERT_TRUE(overlay);
    harness.tap(centreOf(overlay->getChildByName("btn_cancel")));
    EXPECT_EQ(log.heard, (Strings{"cancelled kubi", "cancelled cooler"}));
    store.setListener(nullptr);
}

TEST_F(ServicesTest, SimulatedVideoPlaysOnHostTimeAndReportsInOrder) {
    using Adfurikun::ADFMovieReward;
    ADFMovieReward::installKit(std::make_unique<DesktopMovieRewardKit>(3.0f));
    const char* id = build_settings::adfurikun_app_id;
    VideoLog first, second;
    ADFMovieReward::setDelegate(id, &first);
    EXPECT_TRUE(first.heard.empty()) << "nothing prepared before initialising";
    EXPECT_FALSE(ADFMovieReward::isPrepared(id));

    ADFMovieReward::initializeWithAppID(id);
    ADFMovieReward::setDelegate(id, &second);  // replaces the first
    EXPECT_EQ(second.heard, Strings{"prepared"});
    EXPECT_TRUE(ADFMovieReward::isPrepared(id));
    EXPECT_FALSE(ADFMovieReward::isPrepared("ffffffffffffffffffffffff"));

    ADFMovieReward::play(id);
    EXPECT_TRUE(scene->getChildByName(DesktopMovieRewardKit::kOverlayName));
    EXPECT_FALSE(ADFMovieReward::isPrepared(id)) << "one video at a time";
    DesktopServices::advance(1.0f / 60);
    EXPECT_EQ(second.heard, (Strings{"prepared", "start desktop"}));
    DesktopServices::advance(2.9f);
    EXPECT_EQ(second.heard.size(), 2u);
    DesktopServices::advance(0.2f);
    EXPECT_EQ(second.heard,
              (Strings{"prepared", "start desktop", "finished", "closed", "prepared"}));
    EXPECT_FALSE(scene->getChildByName(DesktopMovieRewardKit::kOverlayName));
    EXPECT_TRUE(first.heard.empty());
}

TEST_F(ServicesTest, VideoThatCannotPlayReportsFailureAndClose) {
    using Adfurikun::ADFMovieReward;
    ADFMovieReward::installKit(std::make_unique<DesktopMovieRewardKit>(3.0f));
    VideoLog log;
    ADFMovieReward::setDelegate(build_settings::adfurikun_app_id, &log);
    ADFMovieReward::play(build_settings::adfurikun_app_id);  // never initialised
    DesktopServices::advance(0.1f);
    EXPECT_EQ(log.heard, (Strings{"failed", "closed"}));
}

TEST_F(ServicesTest, BannerShowsOnlyAfterItsPlacementIsCachedAndOncePerScene) {
    auto& ads = BannerAdService::shared();
    const std::string strip = DesktopBannerAds::stripName("home");
    ads.show("home");
    EXPECT_FALSE(scene->getChildByName(strip));
    ads.initialize();
    ads.cache("home");
    ads.show("home");
    ads.show("home");
    size_t strips = 0;
    for (auto& child : scene->getChildren()) strips += child->getName() == strip;
    EXPECT_EQ(strips, 1u);
    ads.show("elsewhere");
    EXPECT_FALSE(scene->getChildByName(DesktopBannerAds::stripName("elsewhere")));
}

}  // namespace
