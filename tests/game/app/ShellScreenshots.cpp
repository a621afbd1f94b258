// Headless pictures of the shell's screens, for a developer to look at:
// set KK_SHELL_SCREENSHOTS to a folder and run this program. Without it the
// screens are still drawn, so a screen that cannot be drawn fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/LogoScene.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BuildSettings.h"
#include "host/desktop/services/DesktopPurchaseSandbox.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/platform/PurchaseService.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Msgbox.h"
#include "game/ui/MsgboxAD.h"
#include "game/ui/MsgboxTensei.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

// Members are built before the constructor body runs, so the renderer already exists when the
// caches are dropped, and whatever is loaded afterwards is made with it. Both tests draw through
// this one renderer and write pictures through shoot().
class ShellScreenshots : public shelltest::ShellTest {
protected:
    // Pictures and fonts loaded before the renderer existed hold nothing to
    // draw, and ones made by it must not outlive it.
    ShellScreenshots() { dropCaches(); }
    // A destructor's body runs before the members are destroyed, so the director and the caches
    // let go of their scenes and pictures while the renderer is still there. Moving this work into
    // a base class would reverse that order.
    ~ShellScreenshots() override {
        engine::Director::destroyInstance();
        dropCaches();
    }
    static void dropCaches() {
        engine::TextureCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FontCache::destroyInstance();
    }
    // The picture saved is the one from the second pass. With the folder "out" and the name "logo"
    // it goes to "out/logo.png"; with the variable unset getenv returns null and nothing is
    // written. A failed save is reported without stopping the test, so the later pictures are
    // still taken.
    void shoot(const std::string& name) {
        // Twice: the headless renderer shows pictures loaded since its last
        // frame only from the next one.
        renderer.renderScene();
        renderer.renderScene();
        const char* folder = std::getenv("KK_SHELL_SCREENSHOTS");
        if (folder) {
            EXPECT_TRUE(renderer.saveFrame(std::string(folder) + "/" + name + ".png"));
        }
    }
    // The battlefield's bars, bound as the game scene binds them.
    void showBars() {
        // The buttons count from 1, and each has its own saved key. All saved values are written
        // before the layout is loaded and bound, so the bars find them whenever they read the
        // store.
        for (int i = 1; i <= 5; ++i)
            harness.store().setBool(KeyPattern::format(keys::navbar_visible, i), true);
        harness.store().setDouble(keys::money, 1234567);
        harness.store().setInt(keys::now_stage, 5);
        auto field = engine::ui::loadLayout("GameScene.csb");
        // A failed assertion returns from showBars only; the calling test carries on.
        ASSERT_TRUE(field);
        layer->addChild(field);
        TopBarLayer::getInstance()->setInitScene(field->getChildByName("topbar"));
        TopBarLayer::getInstance()->setStage();
        NavBarLayer::getInstance()->initNode(field->getChildByName("navbar"));
        NavBarLayer::getInstance()->setButtons(3);
        NavBarLayer::getInstance()->setButtonVisible();
    }

    // Declared in the derived fixture, so it is destroyed before anything the base fixture holds.
    engine::HeadlessRenderer renderer;
};

TEST_F(ShellScreenshots, Screens) {
    ASSERT_TRUE(renderer.isReady());
    engine::Director::getInstance()->replaceScene(LogoScene::createScene());
    harness.stepFrames(1);
    shoot("logo");
    // The title waits with its mark running: another dot lit a moment later.
    harness.stepSeconds(0.5);
    shoot("logo_waiting");

    engine::Director::getInstance()->replaceScene(scene);
    harness.stepFrames(1);
    showBars();
    harness.stepSeconds(0.5);
    shoot("bars");

    auto none = [] {};
    Msgbox::getInstance()->openYesNoDialog(layer.get(), "要消耗1,000首级，\n可以吗？", none, none);
    harness.stepSeconds(0.5);
    shoot("msgbox_yesno");
    layer->removeChild(layer->getChildren().back().get());

    Msgbox::getInstance()->openOKDialog(layer.get(), "所需首级不足。", none);
    harness.stepSeconds(0.5);
    shoot("msgbox_ok");
    layer->removeChild(layer->getChildren().back().get());

    Msgbox::getInstance()->openEndingDialog(layer.get(), "要怎么办？", none, none);
    harness.stepSeconds(0.5);
    shoot("msgbox_ending");
    layer->removeChild(layer->getChildren().back().get());

    MsgboxTensei::getInstance()->openYesNoDialog(layer.get(), "1,234,567k", none, none);
    harness.stepSeconds(0.5);
    shoot("msgbox_tensei");
    layer->removeChild(layer->getChildren().back().get());

    MsgboxAD::getInstance()->openYesNoDialog(layer.get(), "¥5,000k", 1, none, none);
    harness.stepSeconds(0.5);
    shoot("msgbox_ad_heads");
    layer->removeChild(layer->getChildren().back().get());

    MsgboxAD::getInstance()->openYesNoDialog(layer.get(), "灵药 x 1", 3, none, none);
    harness.stepSeconds(0.5);
    shoot("msgbox_ad_elixir");
}

TEST_F(ShellScreenshots, DesktopServices) {
    ASSERT_TRUE(renderer.isReady());
    DesktopServices::install();
    showBars();
    auto& store = PurchaseService::shared();
    store.initialize();
    store.purchase("kubi");
    harness.stepFrames(1);
    shoot("purchase_sandbox");
    harness.tap(centreOf(
        scene->getChildByName(DesktopPurchaseSandbox::kOverlayName)->getChildByName("btn_cancel")));

    const char* id = build_settings::adfurikun_app_id;
    Adfurikun::ADFMovieReward::initializeWithAppID(id);
    Adfurikun::ADFMovieReward::play(id);
    harness.stepFrames(1);
    shoot("reward_video");
    DesktopServices::install();
}

}  // namespace
