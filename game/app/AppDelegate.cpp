#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/app/EyeCatchScene.h"
#include "game/app/LogoScene.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/menus/MenuTabs.h"
#include "game/menus/PackPurchases.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/BuildSettings.h"
#include "game/platform/PurchaseService.h"
#include "game/progress/EndingScene.h"
#include "game/rules/SavedKeys.h"
#include "game/rules/SavedRanges.h"
#include "game/story/StoryTutorial.h"
#include "game/ui/HeadsCheckpoint.h"
#include "game/ui/ProperNames.h"
#include "game/ui/SaveNotice.h"

const std::vector<std::string>& AppDelegate::searchPaths() {
    static const std::vector<std::string> paths{"res",      "res/scene", "res/layer",  "res/json",
                                                "res/font", "res/sound", "res/Sprites"};
    return paths;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Every save from here on tells the player when it fails.
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    SaveNotice::watch(store);
    // Whatever the saved game holds, the game reads only values it can reach.
    SavedRanges::bringIntoRange(store);
    BannerAdService::shared().initialize();
    BannerAdService::shared().cache(kBannerPlacement);
    // Payments the store delivers again at its start are heard from the first.
    PackPurchases::install();
    PurchaseService::shared().initialize();
    Adfurikun::ADFMovieReward::initializeWithAppID(build_settings::adfurikun_app_id);
    GameScene::setRewardedVideoAppId(build_settings::adfurikun_app_id);
    GameSceneRoutes::setEyeCatchScene(EyeCatchScene::createScene);
    GameSceneRoutes::setEndingScene(EndingScene::createScene);
    GameSceneRoutes::setQuit([] { engine::Director::getInstance()->end(); });
    GameSceneRoutes::forgetFieldFailure();
    MenuTabs::install();
    StoryTutorial::install();

    // The window, its surface and the show-all letterbox are the host's; the
    // design area itself is fixed by the Director.
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    engine::FileUtils::instance().setSearchPaths(searchPaths());
    ProperNames::install();

    director->runWithScene(LogoScene::createScene());
    SaveNotice::reportLoad(store);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    HeadsCheckpoint::save();
}

void AppDelegate::applicationWillTerminate() {
    // The promo server uses a code up as it answers: an answer that arrives
    // after the process has gone is a reward the next start has to ask for
    // again. Replies that have arrived and not yet been handled run here too.
    engine::HttpClient::instance().waitForReplies(kClosingReplyWait);
    engine::MainThreadQueue::instance().runPending();
}

void AppDelegate::applicationWillEnterForeground() {
    auto* director = engine::Director::getInstance();
    director->startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
    director->getEventDispatcher().dispatchCustomEvent(events::will_enter_foreground);
}

void AppDelegate::applicationShouldSaveState() { HeadsCheckpoint::save(); }

std::string AppDelegate::startProblem() const {
    if (GameSceneRoutes::fieldFailed())
        return "the battlefield could not be built: the game files are damaged";
    return {};
}
