#include "game/boss/BossScene.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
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

constexpr float kTicketDelay = 0.1f;
// The tutorial points at the first row's button.
constexpr engine::Rect kFirstEntryHole{440, 880, 150, 90};
constexpr engine::Vec2 kFirstEntryFinger{515, 970};
constexpr float kSpotlightSeconds = 0.5f;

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

BossScene::BossScene() : ListPanel(kLayout, kRowLayout) {}

void BossScene::requireUiNodes(engine::ui::LayoutNodes& ui) { ui.require<Button>("btn_buy"); }

void BossScene::requireRowNodes(engine::ui::LayoutNodes& row) {
    engine::ui::LayoutNodes window = row.part("Panel_window");
    window.require("bg_stage");
    window.require("bg_randam");
    window.require<engine::Sprite>("boss_img");
    window.require<engine::ui::Text>("txt_name");
    window.require<Button>("btn_item");
    window.require<engine::ui::Text>("btn_item/txt_num");
}

// A row without its ticket picture still works.
void BossScene::requireDrawnRowNodes(engine::ui::LayoutNodes& row) {
    row.require<engine::Sprite>("Panel_window/btn_item/img_ticket");
}

bool BossScene::init() {
    if (!ListPanel::init()) return false;
    buyButton_ = getScroll()->getChildByName("Panel_ui")->getChildByName<Button>("btn_buy");
    entryHandler_ = [this](engine::Ref* sender, TouchEventType type) {
        if (type == TouchEventType::ENDED) onEntry(static_cast<Node*>(sender)->getTag());
    };
    return true;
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

void BossScene::fillList() {
    const auto& bosses = OssanController::getInstance()->data().bosses();
    const int stage = TopBarLayer::getInstance()->getStage();
    for (const auto& boss : bosses)
        if (boss->stage == stage) addEntry(*boss, true);
    for (const auto& boss : bosses)
        if (boss->stage == 0 && tickets(boss->id) > 0) addEntry(*boss, false);

    buyButton_->setPressedActionEnabled(true);
    buyButton_->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) onBuy();
    });
}

void BossScene::addEntry(const ModelBoss& boss, bool stageBoss) {
    RefPtr<Node> entry = newRow();
    if (!entry) return;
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
    getList()->pushBackCustomItem(std::move(entry));
}

void BossScene::openTutorialSpotlight() {
    const bool waitingForFirstBattle =
        store().getBool(keys::tutorial_tyu, false) &&
        store().getBool(KeyPattern::format(keys::story_end, 9), false) &&
        !store().getBool(keys::story_9_end_last, false) && tickets(1) == 1;
    Node* scene = gameScene();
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
