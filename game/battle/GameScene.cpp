#include "game/battle/GameScene.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Action.h"
#include "engine/core/Animation.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Widget.h"
#include "game/battle/BossTarget.h"
#include "game/battle/Charas.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/battle/Kubi.h"
#include "game/battle/Player.h"
#include "game/battle/StageBanner.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/NativeSupport.h"
#include "game/platform/RewardedVideo.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/rules/SavedState.h"
#include "game/ui/MusicFade.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::KeyValueStore;
using engine::RefPtr;

constexpr const char* kLayoutFile = "GameScene.csb";
constexpr const char* kBannerPlacement = "home";

// Every sound effect the field plays, loaded before the first frame.
constexpr const char* kPreloadedEffects[] = {
    "boss_battle.mp3",   "boss_lose.mp3",   "boss_scroll_last.mp3", "boss_scroll.mp3",
    "boss_win.mp3",      "bossdeath1.mp3",  "cooler.mp3",           "hissatu_kogeki.mp3",
    "katana-slash2.mp3", "kubiget.mp3",     "levelup.mp3",          "select.mp3",
    "shakin1.mp3",       "stage_start.mp3", "stageclear.mp3",       "tensei.mp3",
};

constexpr const char* kEventNames[] = {
    events::tab_change,        events::will_enter_foreground,
    events::player_status,     events::boss_battle,
    events::boss_kaiwa,        events::boss_start,
    events::boss_win,          events::boss_lose,
    events::next_stage,        events::boss_last,
    events::skil_panel_open,   events::prestage,
    events::trigger_item_func, events::tokuten_get,
    events::proc_share,
};

using Handler = void (GameScene::*)(engine::EventCustom*);
constexpr Handler kHandlers[] = {
    &GameScene::tab_change,        &GameScene::restore,         &GameScene::player_status,
    &GameScene::boss_battle,       &GameScene::boss_kaiwa,      &GameScene::boss_start,
    &GameScene::boss_win,          &GameScene::boss_lose,       &GameScene::next_stage,
    &GameScene::boss_last,         &GameScene::skil_panel_open, &GameScene::prestage,
    &GameScene::trigger_item_func, &GameScene::tokuten_get,     &GameScene::proc_share,
};
static_assert(std::size(kEventNames) == std::size(kHandlers));

// Backdrop scrolling: both strips hold two copies of their picture 920 apart
// and loop by moving one copy's width left, then jumping back.
constexpr float kStripWidth = 920;
constexpr float kFarLoopSeconds = 40;
constexpr float kNearLoopSeconds = 20;
constexpr float kFarTop = 1136;
constexpr float kNearBottom = 224;
constexpr size_t kStripCapacity = 29;

constexpr float kOfflineChestFrameSeconds = 0.3f;
constexpr float kShadowStrikeInterval = 0.25f;
constexpr float kEndingMusicFadeSeconds = 0.5f;

GameScene::EventObserver& eventObserver() {
    static GameScene::EventObserver observer;
    return observer;
}

KeyValueStore& store() { return KeyValueStore::shared(); }

const std::string& rewardedVideoAppId() { return RewardedVideo::appId(); }

std::string stagePicture(const char* pattern, int stage) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, stage);
    return name;
}

// One strip of the scrolling backdrop: two copies of the picture side by side.
RefPtr<engine::SpriteBatchNode> makeStrip(const std::string& file, bool anchoredTop, float edgeY,
                                          float loopSeconds) {
    auto strip = engine::SpriteBatchNode::create(file, kStripCapacity);
    if (!strip) return nullptr;
    engine::Texture2D* texture = strip->getTexture();
    engine::Size size = texture->getContentSize();
    engine::Rect whole(0, 0, size.width, size.height);
    float bottom = anchoredTop ? edgeY - size.height : edgeY;
    strip->addTile(whole, {0, bottom});
    strip->addTile(whole, {kStripWidth, bottom});
    strip->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(loopSeconds, {-kStripWidth, 0}), engine::Place::create({0, 0})})));
    return strip;
}

}  // namespace

struct GameScene::FieldNodes {
    static constexpr int kSkillSlots = 5;
    struct SkillButton {
        engine::Node* button = nullptr;
        engine::Node* bar = nullptr;
        engine::Node* time = nullptr;
    };
    engine::Node* navBar = nullptr;
    engine::Node* topBar = nullptr;
    // The offline chest's picture; the button works without it.
    engine::Sprite* chest = nullptr;
    SkillButton skills[kSkillSlots];
};

engine::RefPtr<engine::Scene> GameScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = GameScene::create();
    if (!scene || !layer) return nullptr;
    scene->setName(kSceneName);
    layer->setName(kSceneName);
    scene->addChild(layer);
    return scene;
}

engine::RefPtr<GameScene> GameScene::create() { return engine::makeRef<GameScene>(); }

GameScene* GameScene::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getName() != kSceneName) return nullptr;
    return scene->getChildByName<GameScene>(kSceneName);
}

void GameScene::setRewardedVideoAppId(std::string appId) {
    RewardedVideo::setAppId(std::move(appId));
}

const std::string& GameScene::getRewardedVideoAppId() { return rewardedVideoAppId(); }

void GameScene::setEventObserver(EventObserver observer) { eventObserver() = std::move(observer); }

const char* const* GameScene::eventNames(size_t& count) {
    count = std::size(kEventNames);
    return kEventNames;
}

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    TexturePacker::Charas::addSpriteFramesToCache();
    // Whatever the set-up writes (a first run's defaults, the tutorial's
    // start, the stage banner's flag) goes to disk in one flush.
    engine::KeyValueStore::FlushTogether together(store());

    if (!SavedState::isInitialised(store())) {
        SavedState::writeFirstRunDefaults(store(), engine::Clock::now());
        tutorialRunning = true;
    }

    for (const char* effect : kPreloadedEffects)
        engine::AudioEngine::instance().preloadEffect(effect);

    FieldNodes field;
    if (!loadField(field)) return false;
    bindBars(field);
    bindButtons(field);
    buildBackdrop(TopBarLayer::getInstance()->getStage());
    createFighters();
    listenForTouches();
    listenForEvents();

    store().setBool(keys::boss_battle, false);
    store().flush();
    setPlayer();
    player_status(nullptr);
    shadowStrikeInterval = shadow2StrikeInterval = kShadowStrikeInterval;

    if (!prepareStageBanner()) return false;

    scheduleUpdate();
    if (!rewardedVideoAppId().empty())
        Adfurikun::ADFMovieReward::setDelegate(rewardedVideoAppId().c_str(), this);
    boss21TicketHeld = store().getInt(KeyPattern::format(keys::boss_ticket, 21), 0) != 0;
    schedule([this](float dt) { skil_loop(dt); }, "skil_loop", 1.0f);

    startTutorial();
    restore(nullptr);
    BannerAdService::shared().show(kBannerPlacement);
    listenForBackKey();
    fitDevice();
    NativeSupport::getInstance()->sendAnalyticsScreen("GameScene");
    return true;
}

bool GameScene::loadField(FieldNodes& found) {
    auto nodes = engine::ui::LayoutNodes::load(kLayoutFile);
    enemyPanel = nodes.require("Panel_enemy");
    backgroundSprite = nodes.require<engine::Sprite>("bg1");
    offlineButton = nodes.require<engine::ui::Button>("btnget");
    shareButton = nodes.require<engine::ui::Button>("btn_share");
    skillPanel = nodes.require("skil_banner");
    birdTicker = nodes.require("txt_bird");
    engine::Node* hidden[] = {nodes.require("bg2_1"), nodes.require("bg2_2")};
    engine::Node* tabletCover = nodes.require("Panel_isho");

    engine::ui::LayoutNodes navBar = nodes.part("navbar");
    NavBarLayer::requireNodes(navBar);
    found.navBar = navBar.root();
    engine::ui::LayoutNodes topBar = nodes.part("topbar");
    TopBarLayer::requireNodes(topBar);
    found.topBar = topBar.root();

    found.chest = nodes.find<engine::Sprite>("btnget/sp");
    for (int slot = 1; slot <= FieldNodes::kSkillSlots; ++slot) {
        engine::ui::LayoutNodes button = nodes.part("skil_banner/btn_skil" + std::to_string(slot));
        found.skills[slot - 1] = {button.root(), button.require("bar"), button.require("txt_time")};
    }

    const std::pair<engine::Node*, int> orders[] = {
        {backgroundSprite, kOrderBackdrop},
        {enemyPanel, kOrderEnemyPanel},
        {birdTicker, kOrderBirdTicker},
        {found.topBar, kOrderTopBar},
        {offlineButton, kOrderTopBar},
        {skillPanel, kOrderSkillPanel},
        {shareButton, kOrderShareButton},
        {found.navBar, kOrderNavBar},
        {nodes.require("isho_l"), kOrderTabletSides},
        {nodes.require("isho_r"), kOrderTabletSides},
        {tabletCover, kOrderTabletCover},
    };
    if (!nodes.report()) return false;

    engine::Node* layout = nodes.root();
    layout->setName(kMainLayoutName);
    addChild(layout);
    mainLayout = layout;

    if (auto* cover = dynamic_cast<engine::ui::Widget*>(tabletCover))
        cover->setSwallowTouches(true);
    for (engine::Node* backdrop : hidden) backdrop->setVisible(false);
    if (auto* panel = dynamic_cast<engine::ui::Widget*>(enemyPanel))
        panel->setSwallowTouches(false);
    for (const auto& [node, order] : orders) node->setLocalZOrder(order);
    return true;
}

void GameScene::bindBars(const FieldNodes& found) {
    NavBarLayer* navBar = NavBarLayer::getInstance();
    navBar->initNode(found.navBar);
    navBar->setButtons(3);
    navBar->setButtonVisible();
    TopBarLayer* topBar = TopBarLayer::getInstance();
    topBar->setInitScene(found.topBar);
    topBar->setStage();
}

void GameScene::bindButtons(const FieldNodes& found) {
    offlineButton->setVisible(false);
    offlineButton->setTouchEnabled(false);
    offlineButton->setPressedActionEnabled(true);
    offlineButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) collectOfflineHeads();
    });
    if (found.chest) {
        std::vector<RefPtr<engine::Ref>> pictures;
        for (const char* file : {"inai_hoshu01.png", "inai_hoshu02.png"})
            if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file))
                pictures.push_back(engine::SpriteFrame::createWithTexture(texture));
        if (!pictures.empty())
            found.chest->runAction(engine::RepeatForever::create(engine::Animate::create(
                engine::Animation::create(std::move(pictures), kOfflineChestFrameSeconds))));
    }
    shareButton->setPressedActionEnabled(true);
    shareButton->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED)
            engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
                events::proc_share);
    });

    skillPanel->setVisible(store().getBool(keys::open_skil_panel, false));
    for (int slot = 1; slot <= FieldNodes::kSkillSlots; ++slot) {
        const FieldNodes::SkillButton& skill = found.skills[slot - 1];
        skill.button->setTag(slot);
        skill.bar->setVisible(false);
        skill.time->setVisible(false);
    }
    skillButtons.bind(skillPanel, kLayoutFile);
}

void GameScene::buildBackdrop(int stage) {
    backgroundSprite->setTexture(stagePicture("res/bg_stg%02d_00.png", stage));
    if (auto far = makeStrip(stagePicture("res/bg_stg%02d_01.png", stage), true, kFarTop,
                             kFarLoopSeconds)) {
        farScroller = far.get();
        mainLayout->addChild(far, kOrderFarScroller);
    }
    if (auto near = makeStrip(stagePicture("res/bg_stg%02d_02.png", stage), false, kNearBottom,
                              kNearLoopSeconds)) {
        nearScroller = near.get();
        mainLayout->addChild(near, kOrderNearScroller);
    }
}

void GameScene::createFighters() {
    auto place = [this](RefPtr<Player> fighter, int order, bool visible) {
        Player* raw = fighter.get();
        raw->setVisible(visible);
        mainLayout->addChild(std::move(fighter), order);
        return raw;
    };
    shadow1 = place(Player::createPlayer(1, 2), kOrderShadow1, false);
    shadow2 = place(Player::createPlayer(2, 2), kOrderShadow2, false);
    samurai = place(Player::createPlayer(1, 1), kOrderSamurai, true);
    ninja = place(Player::createPlayer(2, 1), kOrderNinja,
                  store().getInt(KeyPattern::format(keys::player_level, 2), 0) > 0);
    sohei = place(Player::createPlayer(3, 1), kOrderSohei,
                  store().getInt(KeyPattern::format(keys::player_level, 3), 0) > 0);
}

void GameScene::listenForTouches() {
    itemBird = nullptr;
    tapInput.trackedTouchId = TapInput::kNoTouch;
    tapInput.rejectedTouches = 0;
    engine::TouchCallbacks callbacks;
    callbacks.began = [this](engine::Touch* touch) { return tapInput.began(touch); };
    callbacks.moved = [](engine::Touch*) {};
    callbacks.ended = [this](engine::Touch* touch) { tapInput.ended(touch); };
    engine::Director::getInstance()->getEventDispatcher().addTouchListener(std::move(callbacks),
                                                                           this, true);
    markHasListeners();
}

void GameScene::listenForEvents() {
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (size_t i = 0; i < std::size(kEventNames); ++i) {
        Handler handler = kHandlers[i];
        std::string_view name = kEventNames[i];
        dispatcher.addCustomEventListener(
            kEventNames[i],
            [this, handler, name](engine::EventCustom* event) {
                if (eventObserver()) eventObserver()(*this, name);
                (this->*handler)(event);
            },
            this);
    }
    markHasListeners();
}

bool GameScene::prepareStageBanner() {
    stageBannerHold = stageBannerPending = false;
    if (!store().getBool(keys::stage_title, false)) return true;
    // Built before the flag is used up, so a damaged banner leaves it for the next start.
    auto banner = StageBanner::load();
    if (!banner) return false;
    stageBannerHold = stageBannerPending = true;
    store().setBool(keys::stage_title, false);
    store().flush();
    stageStartLayer = banner.get();
    addChild(std::move(banner));
    return true;
}

void GameScene::startTutorial() {
    if (store().getBool(keys::tutorial_fg, false)) {
        store().setBool(keys::tutorial_fg, false);
        store().setBool(keys::tutorial_tyu, true);
        store().flush();
        tutorialRunning = stageBannerHold = stageBannerPending = true;
    } else if (store().getBool(keys::tutorial_tyu, false)) {
        tutorialRunning = true;
        if (store().getBool(keys::tutorial_kaiwa_tyu, false))
            kaiwa(store().getInt(keys::tutorial_kaiwa_tyu_id, 0));
        else
            resumeTutorial();
    }
}

void GameScene::listenForBackKey() {
    engine::Director::getInstance()->getEventDispatcher().addKeyListener(
        [](engine::KeyCode key) {
            if (key != engine::KeyCode::Back) return;
            TopBarLayer::getInstance()->saveUserDefault();
            GameSceneRoutes::endApplication();
        },
        this);
    markHasListeners();
}

void GameScene::fitDevice() {
    if (!store().getBool(keys::device_ipad, false)) {
        for (const char* name : {"isho_l", "isho_r", "Panel_isho"})
            if (engine::Node* side = mainLayout->getChildByName(name)) side->removeFromParent();
    } else {
        setPosition(kTabletShift, 0);
    }
}

void GameScene::update(float dt) { frameLoop.step(dt); }

void GameScene::skil_loop(float) { skillButtons.refresh(); }

void GameScene::skil_panel_open(engine::EventCustom*) { skillPanel->setVisible(true); }

void GameScene::flyCreditedHeads(engine::Vec2 from, std::shared_ptr<CreditedHeads> credit) {
    mainLayout->addChild(
        Kubi::createCreditedKubi(from, kHeadCounter, Kubi::kKindA, std::move(credit)),
        kOrderEffects);
}

void GameScene::setPlayer() {
    ninja->setVisible(store().getInt(KeyPattern::format(keys::player_level, 2), 0) > 0);
    sohei->setVisible(store().getInt(KeyPattern::format(keys::player_level, 3), 0) > 0);
}

void GameScene::player_status(engine::EventCustom*) {
    setPlayer();
    samurai->setStatus();
    ninja->setStatus();
    sohei->setStatus();
}

void GameScene::restart_scene() {
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kEventNames) dispatcher.removeCustomEventListeners(name);
    stopAllActions();
    unscheduleUpdate();
    OssanController::destroyInstance();

    if (store().getBool(keys::ending_flg, false)) {
        store().setBool(keys::ending_flg, false);
        store().flush();
        runAction(engine::Sequence::create(
            {MusicFade::create(kEndingMusicFadeSeconds, 0.0f, true),
             engine::CallFunc::create([] { GameSceneRoutes::toEnding(); })}));
        return;
    }
    if (store().getBool(keys::restart_prestage, false)) {
        store().setBool(keys::restart_prestage, false);
        store().flush();
        GameSceneRoutes::toEyeCatch();
        return;
    }
    GameSceneRoutes::toFreshField();
}

GameScene::~GameScene() {
    // The kit does not own its listener: a field that goes must not be called.
    const char* appId = rewardedVideoAppId().c_str();
    if (Adfurikun::ADFMovieReward::delegateFor(appId) == this)
        Adfurikun::ADFMovieReward::detachDelegate(appId);
}
