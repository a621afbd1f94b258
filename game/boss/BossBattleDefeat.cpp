// The defeat: back to the battlefield tab, the skull and the defeat title,
// then the boss, its panel and the screen fade away and the field goes back
// to soldiers. The ticket spent on the battle is all that is lost.
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutNodes.h"
#include "game/boss/BossBattle.h"
#include "game/battle/BossTarget.h"
#include "game/battle/GameScene.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/EffectSound.h"

namespace {

using engine::Node;

constexpr float kFadeSeconds = 0.3f;
constexpr float kSkullFrom = 0.01f;
constexpr float kSkullSeconds = 1.0f;
constexpr float kSkullPeriod = 0.5f;
constexpr engine::Vec2 kTitleAt{320, 768};
constexpr float kTitleSeconds = 1.0f;
constexpr float kTitleJump = 10;
constexpr float kDefeatHold = 1.5f;

void clearField(GameScene& scene, Node* defeat) {
    Node* statusLayer = scene.mainLayout->getChildByName(BossBattle::kStatusName);
    if (statusLayer) statusLayer->runAction(engine::FadeOut::create(kFadeSeconds));
    if (scene.boss) scene.boss->runAction(engine::FadeOut::create(kFadeSeconds));
    GameScene* field = &scene;
    auto done = [field, defeat] {
        defeat->removeFromParent();
        BossBattle::removeStatusPanel(*field);
        BossBattle::removeBoss(*field);
        BossBattle::endBattle(*field);
    };
    if (!defeat) {
        BossBattle::removeStatusPanel(*field);
        BossBattle::removeBoss(*field);
        BossBattle::endBattle(*field);
        return;
    }
    defeat->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create(done)}));
}

}  // namespace

void GameScene::boss_lose(engine::EventCustom*) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setInt(keys::tab_change, BossBattle::kBattlefieldTab);
    store.flush();
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(events::tab_change);

    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(BossBattle::kLoseLayout);
    Node* skull = nodes.require("Panel_bg/gaikotu");
    Node* title = nodes.require("Panel_bg/haiboku");
    if (!nodes.report()) {
        clearField(*this, nullptr);
        return;
    }
    Node* defeat = nodes.root();
    defeat->setName(BossBattle::kLoseName);
    defeat->setOpacity(0);
    skull->setScale(kSkullFrom);
    mainLayout->addChild(defeat, BossBattle::kOverlayOrder);

    GameScene* field = this;
    auto fall = engine::CallFunc::create([field, defeat, title] {
        title->runAction(engine::Sequence::create(
            {engine::EaseBounceOut::create(
                 engine::JumpTo::create(kTitleSeconds, kTitleAt, kTitleJump, 1)),
             engine::DelayTime::create(kDefeatHold),
             engine::CallFunc::create([field, defeat] { clearField(*field, defeat); })}));
    });
    defeat->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kFadeSeconds), engine::CallFunc::create([skull, fall] {
             EffectSound::play(BossBattle::kLoseSound);
             skull->runAction(engine::Sequence::create(
                 {engine::EaseElasticOut::create(engine::ScaleTo::create(kSkullSeconds, 1.0f),
                                                 kSkullPeriod),
                  fall}));
         })}));
}
