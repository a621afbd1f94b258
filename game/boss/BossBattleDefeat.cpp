// The defeat: back to the battlefield tab, the skull and the defeat title,
// then the boss, its panel and the screen fade away and the field goes back
// to soldiers. The ticket spent on the battle is all that is lost.
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutNodes.h"
#include "game/battle/BossTarget.h"
#include "game/boss/BossBattle.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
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

// Ends the defeat in one of two ways. With a defeat screen, the panel, the boss and the screen
// fade together for 0.3 s and the removal follows; with null, everything is removed and the battle
// ended in this very call.
void clearField(Battlefield& field, Node* defeat) {
    Node* statusLayer = field.mainLayout->getChildByName(BossBattle::kStatusName);
    // Uses the same duration as the screen's fade below, so the panel and the boss are fully faded
    // when they are taken away.
    if (statusLayer) statusLayer->runAction(engine::FadeOut::create(kFadeSeconds));
    if (field.boss) field.boss->runAction(engine::FadeOut::create(kFadeSeconds));
    Battlefield* on = &field;
    auto done = [on, defeat] {
        defeat->removeFromParent();
        BossBattle::removeStatusPanel(*on);
        BossTarget::removeFrom(*on);
        BossBattle::endBattle(*on);
    };
    if (!defeat) {
        BossBattle::removeStatusPanel(*on);
        BossTarget::removeFrom(*on);
        BossBattle::endBattle(*on);
        return;
    }
    defeat->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create(done)}));
}

}  // namespace

void BossBattle::lose(Battlefield& field) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // The tab must be in the store before the event is dispatched. The battlefield tab is allowed
    // during a boss battle, so the change goes through although the battle mark is still set, and
    // it closes an open menu panel.
    store.setInt(keys::tab_change, kBattlefieldTab);
    store.flush();
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(events::tab_change);

    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(kLoseLayout);
    Node* skull = nodes.require("Panel_bg/gaikotu");
    Node* title = nodes.require("Panel_bg/haiboku");
    // A layout with a missing node shows no defeat screen, but the battle must still end or the
    // field would stay in boss mode.
    if (!nodes.report()) {
        clearField(field, nullptr);
        return;
    }
    Node* defeat = nodes.root();
    defeat->setName(kLoseName);
    // The starting state for the fade-in and the skull's growth, set before the screen joins the
    // field so that it does not appear at full size first.
    defeat->setOpacity(0);
    skull->setScale(kSkullFrom);
    field.mainLayout->addChild(defeat, kOverlayOrder);

    Battlefield* on = &field;
    // Prepared here and run as the last step of the skull's sequence, so the title starts to drop
    // only when the skull has its full size.
    auto fall = engine::CallFunc::create([on, defeat, title] {
        title->runAction(engine::Sequence::create(
            {engine::EaseBounceOut::create(
                 engine::JumpTo::create(kTitleSeconds, kTitleAt, kTitleJump, 1)),
             engine::DelayTime::create(kDefeatHold),
             engine::CallFunc::create([on, defeat] { clearField(*on, defeat); })}));
    });
    defeat->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kFadeSeconds), engine::CallFunc::create([skull, fall] {
             EffectSound::play(kLoseSound);
             skull->runAction(engine::Sequence::create(
                 {engine::EaseElasticOut::create(engine::ScaleTo::create(kSkullSeconds, 1.0f),
                                                 kSkullPeriod),
                  fall}));
         })}));
}
