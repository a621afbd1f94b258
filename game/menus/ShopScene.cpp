#include "game/menus/ShopScene.h"

#include <cstdio>

#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/rules/JsonReader.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedCounts.h"
#include "game/rules/SavedKeys.h"
#include "game/story/Blackout.h"
#include "game/story/ShopKaiwa.h"
#include "game/ui/EffectSound.h"
#include "game/ui/LoadingLayer.h"
#include "game/ui/LocalizedString.h"
#include "game/ui/Msgbox.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::ui::Button;
using engine::ui::TouchEventType;

constexpr const char* kTicketName = "BOSS券";
constexpr const char* kTicketProfile = "挑战关卡BOSS！";
constexpr const char* kTicketIcon = "item_bossticketicon.png";
constexpr const char* kHeadsName = "首";
constexpr const char* kHeadsProfile = "用现今购入1000万首级";
constexpr const char* kHeadsIcon = "item_kakinkubi.png";
constexpr const char* kElixirsName = "灵药 x5";
constexpr const char* kElixirsProfile = "能够立刻解除技能的冷却。";
constexpr const char* kElixirsIcon = "item_coolericon.png";
// In the price font "e" draws the yen sign and "d" the dollar sign.
constexpr const char* kYenPackPrice = "e120";
constexpr const char* kDollarPackPrice = "d0,99";
constexpr const char* kSpendQuestion = "要消耗%s首级，\n可以吗？";
constexpr const char* kNotEnoughHeads = "所需首级不足。";
// The word that a paid pack has reached the player.
constexpr const char* kHeadsPackArrived = "购买成功！\n1000万首级已到账。";
constexpr const char* kElixirsPackArrived = "购买成功！\n灵药 x5 已到账。";
constexpr int kShopConversation = 1;
constexpr int kFirstBoss = 1;
constexpr int kBattlefieldTab = 3;

constexpr float kPriceLift = 20;
// The tutorial points at the ticket's buy button, the list's first row.
constexpr engine::Rect kTicketHole{420, 540, 160, 100};
constexpr float kSpotlightSeconds = 0.5f;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

bool flag(const char* key) { return store().getBool(key, false); }
bool flag(const std::string& key) { return store().getBool(key, false); }
bool storyEnded(int n) { return flag(KeyPattern::format(keys::story_end, n)); }

int tickets(int bossId) { return store().getInt(KeyPattern::format(keys::boss_ticket, bossId), 0); }

// The tutorial waits in the shop for the first boss ticket.
bool tutorialWantsTicket() { return flag(keys::tutorial_tyu) && storyEnded(8) && !storyEnded(9); }

PaidPack packOfRow(int row) {
    if (row == ShopScene::kHeadsRow) return PaidPack::Heads;
    if (row == ShopScene::kElixirsRow) return PaidPack::Elixirs;
    return PaidPack::None;
}

int rowOfPack(PaidPack pack) {
    return pack == PaidPack::Heads ? ShopScene::kHeadsRow : ShopScene::kElixirsRow;
}

std::string packPrice() {
    return LocalizedString::getInstance()->isJapanese() ? kYenPackPrice : kDollarPackPrice;
}

}  // namespace

RefPtr<ShopScene> ShopScene::create() { return engine::makeRef<ShopScene>(); }

ShopScene::ShopScene() : ListPanel(kLayout, kRowLayout) {}

ShopScene::~ShopScene() { PackPurchases::stopListening(this); }

void ShopScene::requireMainNodes(engine::ui::LayoutNodes& main) {
    main.require("fuki");
    main.require<engine::ui::Text>("fuki/txt_tips");
}

void ShopScene::requireRowNodes(engine::ui::LayoutNodes& row) {
    row.require<engine::ui::Text>("txt_name");
    row.require<engine::ui::Text>("txt_profile");
    row.require<engine::ui::Text>("txt_level");
    row.require<engine::Sprite>("skil_icon");
    row.require<Button>("btn_skillevelup");
    row.require<engine::ui::TextBMFont>("btn_skillevelup/txt_kin");
    row.require("btn_skillevelup/txt_lv");
}

bool ShopScene::init() {
    if (!ListPanel::init()) return false;
    bubble_ = getScroll()->getChildByName("Panel_main")->getChildByName("fuki");
    tipText_ = bubble_->getChildByName<engine::ui::Text>("txt_tips");
    bubble_->setOpacity(0);
    tutorial_ = flag(keys::tutorial_tyu);
    loadTips();
    PackPurchases::listen(this);
    return true;
}

void ShopScene::loadTips() {
    const JsonReader::Json file = JsonReader::parseFile(kTips);
    for (const auto& entry : JsonReader::items(file)) {
        if (tipCount_ >= kMaxTips) break;
        tips_.push_back(JsonReader::readString(entry, "msg"));
        ++tipCount_;
    }
}

void ShopScene::onExit() {
    PackPurchases::stopListening(this);
    // Paid is paid: the player gets the pack now rather than at the next start.
    for (const Answer& answer : answers_)
        if (answer.paid) PackPurchases::grant(answer.pack);
    answers_.clear();
    unschedule(kResultTimer);
    ListPanel::onExit();
}

// The panel keeps its frames after the entrance, for the tips.
void ShopScene::update(float dt) {
    if (isListBuilt()) {
        runBubble(dt);
        return;
    }
    bubbleTimer_ = 0;
    bubblePeriod_ = kFirstTipDelay;
    enter();
}

void ShopScene::fillList() {
    RefPtr<ModelBoss> boss =
        OssanController::getInstance()->getStageBoss(TopBarLayer::getInstance()->getStage());
    const double ticketPrice = boss ? boss->ticketprice : 0;
    addRow(kTicketRow, kTicketName, kTicketProfile, kTicketIcon,
           "¥" + OssanController::numformat(ticketPrice, true));
    addRow(kHeadsRow, kHeadsName, kHeadsProfile, kHeadsIcon, packPrice());
    addRow(kElixirsRow, kElixirsName, kElixirsProfile, kElixirsIcon, packPrice());
    getList()->refreshView();
    getList()->jumpToTop();
}

void ShopScene::addRow(int row, const std::string& name, const std::string& profile,
                       const char* icon, const std::string& price) {
    RefPtr<Node> panel = newRow();
    if (!panel) return;
    panel->getChildByName<engine::ui::Text>("txt_name")->setString(name);
    panel->getChildByName<engine::ui::Text>("txt_profile")->setString(profile);
    panel->getChildByName<engine::Sprite>("skil_icon")->setTexture(icon);
    panel->getChildByName("txt_level")->setVisible(false);

    auto* button = panel->getChildByName<Button>("btn_skillevelup");
    button->setPressedActionEnabled(true);
    button->setTag(row);
    // The button belongs to the row, which this panel's list holds.
    button->addTouchEventListener([this, button](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) onBuy(button);
    });
    auto* priceText = button->getChildByName<engine::ui::TextBMFont>("txt_kin");
    priceText->setString(price);
    priceText->setPositionY(priceText->getPositionY() + kPriceLift);
    button->getChildByName("txt_lv")->setVisible(false);
    buyButtons_[row] = button;
    getList()->pushBackCustomItem(std::move(panel));
}

void ShopScene::runTutorialStep() {
    if (!flag(keys::tutorial_tyu) || !gameScene()) return;
    if (!flag(KeyPattern::format(keys::shop_kaiwa_end, kShopConversation))) {
        // The conversation belongs to the game scene and may end after the panel is gone.
        RefPtr<ShopScene> panel(this);
        ShopKaiwa::getInstance()->openKaiwaDialog(gameScene(), kShopConversation, "", [panel] {
            if (panel->isRunning()) panel->pointAtTicket();
        });
    } else if (tutorialWantsTicket() && tickets(kFirstBoss) == 0) {
        pointAtTicket();
    }
}

void ShopScene::pointAtTicket() {
    Node* scene = gameScene();
    if (!scene) return;
    getList()->setDirection(engine::ui::ScrollDirection::NONE);
    const engine::Rect hole = kTicketHole;
    RefPtr<ShopScene> panel(this);
    Blackout::getInstance()->openLoading(scene, hole, kSpotlightSeconds, true,
                                         {hole.minX() + hole.size.width * 0.5f, hole.maxY()},
                                         [panel] { panel->spotlightShown_ = true; });
}

void ShopScene::runBubble(float dt) {
    if (tutorial_) return;
    bubbleTimer_ += dt;
    if (bubbleTimer_ <= bubblePeriod_) return;
    bubbleTimer_ = 0;
    if (bubble_->getOpacity() != 0) {
        bubblePeriod_ = kFirstTipDelay;
        bubble_->runAction(engine::FadeOut::create(kBubbleFadeSeconds));
        return;
    }
    // With no tips the keeper keeps quiet.
    if (tipCount_ == 0) return;
    bubblePeriod_ = kTipSeconds;
    tipText_->setString(tips_[engine::Random::next() % static_cast<uint32_t>(tipCount_)]);
    bubble_->runAction(engine::FadeIn::create(kBubbleFadeSeconds));
}

void ShopScene::onBuy(Button* button) {
    button->setEnabled(false);
    EffectSound::play(EffectSound::kClick);
    if (spotlightShown_) {
        Blackout::getInstance()->removeLoading(false);
        spotlightShown_ = false;
    }
    const int row = button->getTag();
    if (row == kTicketRow)
        buyTicket(button);
    else
        buyPack(packOfRow(row));
}

void ShopScene::buyTicket(Button* button) {
    RefPtr<ModelBoss> boss =
        OssanController::getInstance()->getStageBoss(TopBarLayer::getInstance()->getStage());
    if (!boss) {
        button->setEnabled(true);
        return;
    }
    const int bossId = boss->id;
    const double price = boss->ticketprice;
    if (TopBarLayer::getInstance()->getMoney() < price) {
        Msgbox::getInstance()->openOKDialog(this, kNotEnoughHeads,
                                            [button] { button->setEnabled(true); });
        return;
    }
    char question[128];
    std::snprintf(question, sizeof question, kSpendQuestion,
                  OssanController::numformat(price, false).c_str());
    Msgbox::getInstance()->openYesNoDialog(
        this, question, [this, button, bossId, price] { sellTicket(button, bossId, price); },
        [button] { button->setEnabled(true); });
}

void ShopScene::sellTicket(Button* button, int bossId, double price) {
    const int held = tickets(bossId);
    SavedCounts::add(store(), KeyPattern::format(keys::boss_ticket, bossId), 1);
    TopBarLayer* bar = TopBarLayer::getInstance();
    bar->setMoney(-price);
    // The ticket and the heads it cost reach the disk together.
    bar->storeMoney();
    store().flush();
    if (bossId == kFirstBoss && held == 0 && tutorialWantsTicket()) {
        if (Node* scene = gameScene()) {
            const engine::Rect tab = NavBarLayer::getInstance()->getButtonRect(kBattlefieldTab);
            Blackout::getInstance()->openLoading(scene, tab, kSpotlightSeconds, true,
                                                 {tab.maxX(), tab.maxY()}, [] {});
        }
    }
    button->setEnabled(true);
}

// The button stays off until the store answers.
void ShopScene::buyPack(PaidPack pack) {
    LoadingLayer::getInstance()->openLoading(this);
    PackPurchases::request(pack);
}

void ShopScene::onSuccess(const PurchaseProduct& product) {
    const PaidPack pack = PackPurchases::packOf(product.name);
    const bool asked = PackPurchases::isAwaited(pack);
    if (PackPurchases::acceptPaid(product) == PackPurchases::Success::Accepted)
        answerLater(true, pack);
    else if (asked)
        answerLater(false, pack);  // nothing new to grant: the buttons come back
}

void ShopScene::onFailure(const PurchaseProduct& product, const std::string&) {
    const PaidPack pack = PackPurchases::packOf(product.name);
    if (PackPurchases::acceptUnpaid(pack)) answerLater(false, pack);
}

void ShopScene::onCanceled(const PurchaseProduct& product) {
    const PaidPack pack = PackPurchases::packOf(product.name);
    if (PackPurchases::acceptUnpaid(pack)) answerLater(false, pack);
}

// Every answer waits for one job; a later answer moves the job on, so none is lost.
void ShopScene::answerLater(bool paid, PaidPack pack) {
    answers_.push_back({paid, pack});
    scheduleOnce([this](float) { settleAnswers(); }, kResultDelay, kResultTimer);
}

void ShopScene::settleAnswers() {
    LoadingLayer::getInstance()->removeLoading(this);
    std::vector<Answer> answers = std::move(answers_);
    answers_.clear();
    for (const Answer& answer : answers) {
        if (answer.paid) {
            if (PackPurchases::grant(answer.pack))
                Msgbox::getInstance()->openOKDialog(
                    this, answer.pack == PaidPack::Heads ? kHeadsPackArrived : kElixirsPackArrived,
                    nullptr);
            buyButtons_[rowOfPack(answer.pack)]->setEnabled(true);
        } else {
            enableUnawaitedRows();
        }
    }
}

void ShopScene::enableUnawaitedRows() {
    for (int row = 0; row < kRows; ++row)
        if (buyButtons_[row] && !PackPurchases::isAwaited(packOfRow(row)))
            buyButtons_[row]->setEnabled(true);
}
