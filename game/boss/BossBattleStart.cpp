// The start of the fight: the banner, the boss status panel with its clock
// and give-up button, and the fighters let loose.
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Text.h"
#include "game/boss/BossBattle.h"
#include "game/battle/BossTarget.h"
#include "game/battle/GameScene.h"
#include "game/battle/Player.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/EffectSound.h"
#include "game/ui/Msgbox.h"

namespace {

using engine::ui::Text;

constexpr float kBannerFrom = 5.0f;
constexpr engine::Vec2 kBannerAt{320, 568};
constexpr float kBannerSeconds = 0.5f;
constexpr float kBannerPeriod = 0.1f;
constexpr float kBannerHold = 1.0f;
constexpr float kBannerFadeSeconds = 0.2f;
constexpr size_t kLongName = 7;
constexpr float kLongNameShrink = 8;
constexpr int kNameOutline = 3, kTextOutline = 2;
const engine::Color4B kOutline{0, 0, 0, 255};

void giveUp(GameScene& scene) {
    GameScene* field = &scene;
    Msgbox::getInstance()->openYesNoDialog(
        &scene, BossBattle::kGiveUpQuestion,
        [field] {
            // The boss may have fallen, or the clock run out, while the
            // question was open: that battle has ended already.
            if (!field->bossFightRunning) return;
            field->bossFightRunning = false;
            field->fightersActive = false;
            engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
                events::boss_lose);
        },
        [] {});
}

void buildStatusPanel(GameScene& scene, const ModelBoss& record) {
    BossBattle::removeStatusPanel(scene);
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(BossBattle::kStatusLayout);
    engine::ui::LayoutNodes panel = nodes.part("Panel_bg");
    auto* name = panel.require<Text>("txt_name");
    auto* clock = panel.require<Text>("txt_jikan");
    auto* hp = panel.require<Text>("txt_hp");
    panel.require("hp_gage/bar");
    engine::Node* stageLabel = panel.require("stage_boss");
    engine::Node* randomLabel = panel.require("randam_boss");
    auto* give = panel.require<engine::ui::Button>("btn_give");
    // Without its panel the fight still runs; only the readouts are missing.
    if (!nodes.report()) return;

    engine::Node* layer = nodes.root();
    layer->setName(BossBattle::kStatusName);
    scene.mainLayout->addChild(layer, BossBattle::kStatusOrder);
    scene.bossStatusLayer = panel.root();
    if (auto* background = dynamic_cast<engine::ui::Widget*>(panel.root()))
        background->setSwallowTouches(false);

    name->enableOutline(kOutline, kNameOutline);
    name->setString(record.name);
    if (BossBattle::characters(record.name.c_str()) > kLongName)
        name->setFontSize(name->getFontSize() - kLongNameShrink);
    clock->enableOutline(kOutline, kTextOutline);
    hp->enableOutline(kOutline, kTextOutline);
    char text[64];
    std::snprintf(text, sizeof text, "%.0lf/%.0lf", scene.boss->hp, scene.boss->maxHp);
    hp->setString(text);
    stageLabel->setVisible(record.stage != 0);
    randomLabel->setVisible(record.stage == 0);
    GameScene* field = &scene;
    give->addTouchEventListener([field](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) giveUp(*field);
    });
}

void startFight(GameScene& scene) {
    scene.bossFightRunning = true;
    if (scene.ninja) scene.ninja->resetSiki();
    if (scene.sohei) scene.sohei->resetSiki();
    scene.fightersActive = true;
    scene.bossElapsed = 0;
    scene.bossTickTimer = 0;
    scene.bossTick = BossBattle::kTick;
    scene.bossTimeLimit = BossBattle::kTimeLimit;
}

}  // namespace

void GameScene::boss_start(engine::EventCustom*) {
    // A fight needs the boss that set-up put on the field, and starts once.
    if (!bossMode || !boss || bossFightRunning) return;
    if (mainLayout->getChildByName(BossBattle::kBannerName)) return;
    const int bossId = engine::KeyValueStore::shared().getInt(keys::boss_id, 1);
    engine::RefPtr<ModelBoss> record = OssanController::getInstance()->getBoss(bossId);
    if (!record) return;

    engine::RefPtr<engine::Sprite> banner = engine::Sprite::create(BossBattle::kBannerFile);
    GameScene* field = this;
    auto begin = [field, record] {
        buildStatusPanel(*field, *record);
        startFight(*field);
    };
    if (!banner) {
        begin();
        return;
    }
    banner->setName(BossBattle::kBannerName);
    banner->setScale(kBannerFrom);
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(kBannerAt);
    mainLayout->addChild(banner, BossBattle::kOverlayOrder);
    EffectSound::play(BossBattle::kBannerSound);
    banner->runAction(engine::Sequence::create(
        {engine::EaseElasticOut::create(engine::ScaleTo::create(kBannerSeconds, 1.0f),
                                        kBannerPeriod),
         engine::DelayTime::create(kBannerHold), engine::FadeOut::create(kBannerFadeSeconds),
         engine::CallFunc::create(begin), engine::RemoveSelf::create()}));
}
