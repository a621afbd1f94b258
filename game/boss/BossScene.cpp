#include "game/boss/BossScene.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/story/Blackout.h"
#include "game/ui/EffectSound.h"
#include "game/ui/Msgbox.h"
#include "game/ui/TabRequest.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::ui::Button;
using engine::ui::TouchEventType;

constexpr const char* kSpendTicketQuestion = "消耗一张券与BOSS战斗吗？";
constexpr const char* kNoTicket = "没有BOSS券。";
constexpr const char* kUnknownName = "？？？";
constexpr int kLastStage = 9;
constexpr int kShopTab = 2;
constexpr int kBattlefieldTab = 3;

constexpr engine::Vec2 kOffScreen{0, -1136};
constexpr float kFadeInSeconds = 0.1f;
constexpr float kSlideInSeconds = 0.3f;
constexpr float kTicketDelay = 0.1f;
// The tutorial points at the first row's button.
constexpr engine::Rect kFirstEntryHole{440, 880, 150, 90};
constexpr engine::Vec2 kFirstEntryFinger{515, 970};
constexpr float kSpotlightSeconds = 0.5f;

// Everything the panel and its rows look up, asked for once: a damaged
// layout opens no panel and is named on stderr.
bool holdsListNodes(Node* main) {
    engine::ui::LayoutNodes nodes(main, BossScene::kLayout);
    nodes.require<engine::ui::Widget>("Panel_bg");
    nodes.require<engine::ui::Widget>("Panel_scroll");
    nodes.require<engine::ui::Widget>("Panel_scroll/Panel_main");
    nodes.require<engine::ui::Widget>("Panel_scroll/Panel_ui");
    nodes.require<engine::ui::ListView>("Panel_scroll/Panel_ui/ListView");
    nodes.require<Button>("Panel_scroll/Panel_ui/btn_buy");
    return nodes.report();
}

bool holdsRowNodes() {
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(BossScene::kRowLayout);
    engine::ui::LayoutNodes window = nodes.part("Panel_bg/Panel_window");
    window.require("bg_stage");
    window.require("bg_randam");
    window.require<engine::Sprite>("boss_img");
    window.require<engine::ui::Text>("txt_name");
    window.require<Button>("btn_item");
    window.require<engine::ui::Text>("btn_item/txt_num");
    if (!nodes.report()) return false;
    // Only drawn: a row without its ticket picture still works, and names it once.
    engine::ui::LayoutNodes drawn(nodes.root(), BossScene::kRowLayout);
    drawn.require<engine::Sprite>("Panel_bg/Panel_window/btn_item/img_ticket");
    drawn.reportOnce();
    return true;
}

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

int tickets(int bossId) { return store().getInt(KeyPattern::format(keys::boss_ticket, bossId), 0); }

bool challenged(int bossId) {
    return store().getBool(KeyPattern::format(keys::boss_battle_seen, bossId), false);
}

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

}  // namespace

RefPtr<BossScene> BossScene::create() { return engine::makeRef<BossScene>(); }

BossScene::~BossScene() {
    if (list_) list_->removeAllItems();
    if (main_) main_->removeFromParent();
}

bool BossScene::init() {
    if (!Layer::init()) return false;
    main_ = engine::ui::loadLayout(kLayout);
    if (!main_ || !holdsListNodes(main_.get()) || !holdsRowNodes()) return false;
    main_->setName("main");
    main_->setOpacity(0);
    addChild(main_);
    scroll_ = main_->getChildByName("Panel_scroll");
    scroll_->setPosition(kOffScreen);
    Node* ui = scroll_->getChildByName("Panel_ui");
    for (Node* panel : {scroll_, ui, scroll_->getChildByName("Panel_main")})
        static_cast<engine::ui::Widget*>(panel)->setSwallowTouches(false);
    list_ = ui->getChildByName<engine::ui::ListView>("ListView");
    buyButton_ = ui->getChildByName<Button>("btn_buy");
    entryHandler_ = [this](engine::Ref* sender, TouchEventType type) {
        if (type == TouchEventType::ENDED) onEntry(static_cast<Node*>(sender)->getTag());
    };
    scheduleUpdate();
    return true;
}

void BossScene::update(float) {
    if (listBuilt_) return;
    listBuilt_ = true;
    unscheduleUpdate();
    buildList();
}

size_t BossScene::characters(const std::string& text) {
    return engine::TextLayout::codepoints(text).size();
}

std::string BossScene::stageBossName(const ModelBoss& boss, bool seen, int lastBossLevel) {
    if (!seen) return kUnknownName;
    if (boss.stage == kLastStage && lastBossLevel > 1)
        return boss.name + "Lv" + std::to_string(lastBossLevel);
    return boss.name;
}

void BossScene::buildList() {
    const auto& bosses = OssanController::getInstance()->data().bosses();
    main_->runAction(engine::FadeIn::create(kFadeInSeconds));
    const int stage = TopBarLayer::getInstance()->getStage();
    for (const auto& boss : bosses)
        if (boss->stage == stage) addEntry(*boss, true);
    for (const auto& boss : bosses)
        if (boss->stage == 0 && tickets(boss->id) > 0) addEntry(*boss, false);

    buyButton_->setPressedActionEnabled(true);
    buyButton_->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) onBuy();
    });
    scroll_->runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideInSeconds, {0, 0}),
                                  engine::CallFunc::create([this] { openTutorialSpotlight(); })}));
}

void BossScene::addEntry(const ModelBoss& boss, bool stageBoss) {
    RefPtr<Node> layout = engine::ui::loadLayout(kRowLayout);
    RefPtr<Node> entry = layout ? layout->getChildByName("Panel_bg") : nullptr;
    if (!entry) return;
    entry->removeFromParent(false);
    Node* window = entry->getChildByName("Panel_window");
    const bool randomBoss = boss.stage < 1;
    window->getChildByName("bg_stage")->setVisible(stageBoss && !randomBoss);
    window->getChildByName("bg_randam")->setVisible(!stageBoss || randomBoss);

    const bool seen = challenged(boss.id);
    auto* picture = window->getChildByName<engine::Sprite>("boss_img");
    picture->setTexture(seen ? boss.icon : std::string(kUnknownPicture));

    auto* name = window->getChildByName<engine::ui::Text>("txt_name");
    name->setString(stageBoss ? stageBossName(boss, seen, store().getInt(keys::boss_9_level, 1))
                              : boss.name);
    if (characters(name->getString()) > kLongName)
        name->setFontSize(name->getFontSize() - (stageBoss ? kStageNameDrop : kRandomNameDrop));

    auto* button = window->getChildByName<Button>("btn_item");
    button->setPressedActionEnabled(true);
    button->setTag(boss.id);
    button->addTouchEventListener(entryHandler_);
    button->getChildByName<engine::ui::Text>("txt_num")->setString(
        "x " + std::to_string(tickets(boss.id)));
    list_->pushBackCustomItem(std::move(entry));
}

void BossScene::openTutorialSpotlight() {
    const bool waitingForFirstBattle =
        store().getBool(keys::tutorial_tyu, false) &&
        store().getBool(KeyPattern::format(keys::story_end, 9), false) &&
        !store().getBool(keys::story_9_end_last, false) && tickets(1) == 1;
    Node* layout = getParent();
    Node* scene = layout ? layout->getParent() : nullptr;
    if (!waitingForFirstBattle || !scene) return;
    // The spotlight belongs to the game scene and may call back after the panel is gone.
    RefPtr<BossScene> panel(this);
    Blackout::getInstance()->openLoading(scene, kFirstEntryHole, kSpotlightSeconds, true,
                                         kFirstEntryFinger,
                                         [panel] { panel->spotlightOpen_ = true; });
}

void BossScene::onEntry(int bossId) {
    EffectSound::play(EffectSound::kClick);
    if (spotlightOpen_) {
        Blackout::getInstance()->removeLoading(true);
        spotlightOpen_ = false;
    }
    if (tickets(bossId) > 0) {
        Msgbox::getInstance()->openYesNoDialog(
            this, kSpendTicketQuestion,
            [this, bossId] {
                scheduleOnce([this, bossId](float) { useTicket(bossId); }, kTicketDelay,
                             kTicketTimer);
            },
            [] {});
    } else {
        Msgbox::getInstance()->openOKDialog(this, kNoTicket, [] {});
    }
}

void BossScene::useTicket(int bossId) {
    // The tab change below removes this panel while it runs.
    RefPtr<BossScene> keep(this);
    const std::string ticketKey = KeyPattern::format(keys::boss_ticket, bossId);
    SavedCounts::add(store(), ticketKey, -1);
    store().setBool(keys::story_9_end_last, true);
    store().setInt(keys::tab_change, kBattlefieldTab);
    store().setBool(keys::boss_battle, true);
    store().setInt(keys::boss_id, bossId);
    store().setBool(KeyPattern::format(keys::boss_battle_seen, bossId), true);
    store().flush();
    dispatch(events::tab_change);
    dispatch(events::boss_battle);
}

void BossScene::onBuy() { TabRequest::send(kShopTab); }
