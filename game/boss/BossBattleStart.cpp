// The start of the fight: the banner, the boss status panel with its clock
// and give-up button, and the fighters let loose.
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Text.h"
#include "game/battle/BossTarget.h"
#include "game/battle/Player.h"
#include "game/boss/BossBattle.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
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

void giveUp(Battlefield& field) {
    Battlefield* on = &field;
    Msgbox::getInstance()->openYesNoDialog(
        &field.layer(), BossBattle::kGiveUpQuestion,
        [on] {
            // The boss may have fallen, or the clock run out, while the
            // question was open: that battle has ended already.
            if (!on->bossFightRunning) return;
            on->bossFightRunning = false;
            on->fightersActive = false;
            engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
                events::boss_lose);
        },
        [] {});
}

void buildStatusPanel(Battlefield& field, const ModelBoss& record) {
    BossBattle::removeStatusPanel(field);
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
    field.mainLayout->addChild(layer, BossBattle::kStatusOrder);
    field.bossStatusLayer = panel.root();
    if (auto* background = dynamic_cast<engine::ui::Widget*>(panel.root()))
        background->setSwallowTouches(false);

    name->enableOutline(kOutline, kNameOutline);
    name->setString(record.name);
    if (BossBattle::characters(record.name.c_str()) > kLongName)
        name->setFontSize(name->getFontSize() - kLongNameShrink);
    clock->enableOutline(kOutline, kTextOutline);
    hp->enableOutline(kOutline, kTextOutline);
    char text[64];
    std::snprintf(text, sizeof text, "%.0lf/%.0lf", field.boss->hp, field.boss->maxHp);
    hp->setString(text);
    stageLabel->setVisible(record.stage != 0);
    randomLabel->setVisible(record.stage == 0);
    Battlefield* on = &field;
    give->addTouchEventListener([on](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) giveUp(*on);
    });
}

void startFight(Battlefield& field) {
    field.bossFightRunning = true;
    if (field.ninja) field.ninja->resetSiki();
    if (field.sohei) field.sohei->resetSiki();
    field.fightersActive = true;
    field.bossElapsed = 0;
    field.bossTickTimer = 0;
    field.bossTick = BossBattle::kTick;
    field.bossTimeLimit = BossBattle::kTimeLimit;
}

}  // namespace

void BossBattle::start(Battlefield& field) {
    // A fight needs the boss that set-up put on the field, and starts once.
    if (!field.bossMode || !field.boss || field.bossFightRunning) return;
    if (field.mainLayout->getChildByName(kBannerName)) return;
    const int bossId = engine::KeyValueStore::shared().getInt(keys::boss_id, 1);
    engine::RefPtr<ModelBoss> record = OssanController::getInstance()->getBoss(bossId);
    if (!record) return;

    engine::RefPtr<engine::Sprite> banner = engine::Sprite::create(kBannerFile);
    Battlefield* on = &field;
    auto fight = [on, record] {
        buildStatusPanel(*on, *record);
        startFight(*on);
    };
    if (!banner) {
        fight();
        return;
    }
    banner->setName(kBannerName);
    banner->setScale(kBannerFrom);
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(kBannerAt);
    field.mainLayout->addChild(banner, kOverlayOrder);
    EffectSound::play(kBannerSound);
    banner->runAction(engine::Sequence::create(
        {engine::EaseElasticOut::create(engine::ScaleTo::create(kBannerSeconds, 1.0f),
                                        kBannerPeriod),
         engine::DelayTime::create(kBannerHold), engine::FadeOut::create(kBannerFadeSeconds),
         engine::CallFunc::create(fight), engine::RemoveSelf::create()}));
}
