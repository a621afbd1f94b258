#include "game/boss/BossWinLayer.h"

#include <vector>

#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/battle/BossTarget.h"
#include "game/boss/BossReward.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/ModelItem.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"
#include "game/ui/LocalizedString.h"
#include "game/ui/TopBarLayer.h"
#include "game/ui/Whiteout.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::ui::Button;
using engine::ui::Text;

constexpr const char* kWinSound = "boss_win.mp3";
constexpr const char* kHeadsPictures[] = {"inai_hoshu01.png", "inai_hoshu02.png"};
constexpr float kHeadsFrameSeconds = 0.3f;
constexpr const char* kTicketPicture = "item_bossticket.png";
constexpr const char* kElixirPicture = "item_coolericon.png";
constexpr const char* kElixirText = "能够立刻回复技能！";
constexpr float kLightFadeSeconds = 0.1f;
constexpr float kLightTurnSeconds = 6.5f;
constexpr float kBackdropTurnSeconds = 3.5f;
constexpr float kBannerSeconds = 0.5f;
constexpr float kBannerPeriod = 0.1f;
constexpr float kWhiteoutSeconds = 0.3f;
constexpr uint8_t kBeatenBossOpacity = 125;
constexpr int kAfterWinConversation = 2;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

std::string localized(const char* key, const char* fallback) {
    return LocalizedString::getInstance()->getString(key, fallback);
}

RefPtr<engine::ActionInterval> halfTurn(float seconds) {
    return engine::RotateBy::create(seconds, 180);
}

bool holdsRewardNodes(Node* root) {
    engine::ui::LayoutNodes nodes(root, BossWinLayer::kLayout);
    engine::ui::LayoutNodes panel = nodes.part("Panel_bg");
    panel.require<Sprite>("syori");
    panel.require<Sprite>("light");
    panel.require("dialogbox");
    panel.require<Sprite>("dialogbox/itemback");
    panel.require<Sprite>("dialogbox/item");
    panel.require<Text>("dialogbox/txt_title");
    panel.require<Text>("dialogbox/txt_name");
    panel.require<Button>("btn_next");
    return nodes.report();
}

Node* dialog(Node* panel) { return panel->getChildByName("dialogbox"); }
Sprite* dialogSprite(Node* panel, const char* name) {
    return dialog(panel)->getChildByName<Sprite>(name);
}
void setDialogText(Node* panel, const char* name, const std::string& text) {
    dialog(panel)->getChildByName<Text>(name)->setString(text);
}

}  // namespace

RefPtr<BossWinLayer> BossWinLayer::create(Screen screen) {
    RefPtr<BossWinLayer> layer = engine::makeRef<BossWinLayer>();
    if (layer) layer->screen_ = screen;
    return layer;
}

bool BossWinLayer::init() {
    if (!Layer::init()) return false;
    RefPtr<Node> root = engine::ui::loadLayout(kLayout);
    if (!root || !holdsRewardNodes(root.get())) return false;
    setName(kName);
    panel_ = root->getChildByName("Panel_bg");
    addChild(std::move(root));
    return true;
}

BossWinLayer* BossWinLayer::show(Battlefield& field, RefPtr<BossWinLayer> layer) {
    if (!layer || !field.mainLayout) return nullptr;
    layer->field_ = &field;
    BossWinLayer* shown = layer.get();
    field.mainLayout->addChild(std::move(layer), kOrder);
    return shown;
}

BossWinLayer* BossWinLayer::showBossReward(Battlefield& field) {
    OssanController* rules = OssanController::getInstance();
    const int bossId = store().getInt(keys::boss_id, 1);
    const BossReward reward = BossReward::decide(*rules, bossId, engine::Random::below(100));
    reward.pay(*rules, *TopBarLayer::getInstance());

    BossWinLayer* layer = show(field, create(Screen::BossReward));
    if (!layer) {
        // No screen to press: the battle goes on as if its button had been.
        continueBattleEnding(field);
        return nullptr;
    }
    Node* light = layer->panel_->getChildByName("light");
    light->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kLightFadeSeconds), engine::CallFunc::create([light] {
             light->runAction(engine::RepeatForever::create(halfTurn(kLightTurnSeconds)));
             EffectSound::play(kWinSound);
         })}));
    if (reward.kind == BossReward::Kind::Heads)
        layer->showHeads(reward);
    else
        layer->showArtifact(reward);
    layer->prepareButton();
    // The fight's bar (a boss at 0 hit points) would peek around the banner: it fades away now;
    // the button's step removes it as before.
    if (Node* bar = field.bossStatusLayer ? field.bossStatusLayer->getParent() : nullptr)
        bar->runAction(engine::FadeOut::create(kLightFadeSeconds));
    Node* banner = layer->panel_->getChildByName("syori");
    banner->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kBannerSeconds, 1.0f),
                                                     kBannerPeriod));
    return layer;
}

void BossWinLayer::showHeads(const BossReward& reward) {
    std::vector<RefPtr<engine::Ref>> frames;
    for (const char* file : kHeadsPictures)
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file))
            frames.push_back(engine::SpriteFrame::createWithTexture(texture));
    if (!frames.empty())
        dialogSprite(panel_.get(), "item")
            ->runAction(engine::RepeatForever::create(engine::Animate::create(
                engine::Animation::create(std::move(frames), kHeadsFrameSeconds))));
    setDialogText(panel_.get(), "txt_name",
                  OssanController::numformat(reward.heads, false) + localized("kane", "首"));
}

void BossWinLayer::showArtifact(const BossReward& reward) {
    const ModelItem* artifact = OssanController::getInstance()->getArtifact(reward.artifactId);
    const std::string name = artifact ? artifact->name : std::string();
    if (artifact && !artifact->filename.empty())
        dialogSprite(panel_.get(), "item")->setTexture(artifact->filename);
    setDialogText(panel_.get(), "txt_name", reward.artifactText(name));
}

BossWinLayer* BossWinLayer::showTicketScreen(Battlefield& field, int bossId) {
    BossWinLayer* layer = show(field, create(Screen::TicketPrize));
    if (!layer) return nullptr;
    Node* panel = layer->panel_.get();
    panel->getChildByName("light")->setVisible(false);
    panel->getChildByName("syori")->setVisible(false);
    dialogSprite(panel, "item")->setTexture(kTicketPicture);
    setDialogText(panel, "txt_title", localized("msgbox_title_ticket", "得到了BOSS券。"));
    engine::RefPtr<ModelBoss> boss = OssanController::getInstance()->getBoss(bossId);
    setDialogText(panel, "txt_name", boss ? boss->name : std::string());
    layer->prepareButton();
    return layer;
}

BossWinLayer* BossWinLayer::showElixirScreen(Battlefield& field) {
    BossWinLayer* layer = show(field, create(Screen::ElixirPrize));
    if (!layer) return nullptr;
    Node* panel = layer->panel_.get();
    panel->getChildByName("light")->setVisible(false);
    panel->getChildByName("syori")->setVisible(false);
    dialogSprite(panel, "item")->setTexture(kElixirPicture);
    setDialogText(panel, "txt_title", localized("msgbox_title_cooler", "得到了１个灵药。"));
    setDialogText(panel, "txt_name", kElixirText);
    layer->prepareButton();
    return layer;
}

void BossWinLayer::prepareButton() {
    auto* next = panel_->getChildByName<Button>("btn_next");
    next->setPressedActionEnabled(true);
    next->setTitleText(localized("msgbox_yes", "是"));
    next->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) onNext();
    });
    dialogSprite(panel_.get(), "itemback")
        ->runAction(engine::RepeatForever::create(halfTurn(kBackdropTurnSeconds)));
}

void BossWinLayer::onNext() {
    if (closing_) return;
    closing_ = true;
    panel_->getChildByName<Button>("btn_next")->setEnabled(false);
    if (screen_ == Screen::BossReward && field_) {
        // The ending removes this screen when the white-out covers it.
        continueBattleEnding(*field_);
        return;
    }
    removeFromParent();
}

void BossWinLayer::continueBattleEnding(Battlefield& field) {
    Whiteout::getInstance()->openLoading(&field.layer(), kWhiteoutSeconds);
    Battlefield* on = &field;
    field.afterDelay(kWhiteoutSeconds, [on] {
        if (Node* layer = on->mainLayout->getChildByName(kName)) layer->removeFromParent();
        if (on->bossStatusLayer) {
            // The panel sits in its own layer on the battlefield layout.
            Node* statusLayer = on->bossStatusLayer->getParent();
            if (statusLayer && statusLayer != on->mainLayout)
                statusLayer->removeFromParent();
            else
                on->bossStatusLayer->removeFromParent();
            on->bossStatusLayer = nullptr;
        }
        if (on->boss) on->boss->setOpacity(kBeatenBossOpacity);
        store().setInt(keys::boss_kaiwa_pattern, kAfterWinConversation);
        store().flush();
        // The white stays: the conversation takes it away as its window fades
        // in, or at once when the boss has nothing to say.
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
            events::boss_kaiwa);
    });
}
