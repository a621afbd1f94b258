#include "game/progress/StageClear.h"

#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutNodes.h"
#include "game/battle/BossTarget.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"

void StageClear::show(Battlefield& field) {
    using namespace engine;
    BossTarget::removeFrom(field);

    auto nodes = ui::LayoutNodes::load(StageClear::kLayout);
    Node* light = nodes.require("Panel_bg/light");
    Node* title = nodes.require("Panel_bg/stageclear");
    // A damaged screen must not keep the player from the next stage.
    if (!nodes.report()) return finish(field);

    RefPtr<Node> screen = nodes.root();
    screen->setName(kName);
    field.layer().addChild(screen, kOrder);
    light->runAction(RepeatForever::create(RotateBy::create(kLightTurnSeconds, 180)));
    EffectSound::play(kSound);

    Node* layer = screen.get();
    Battlefield* on = &field;
    title->runAction(Sequence::create(
        {EaseElasticOut::create(ScaleTo::create(kTitleSeconds, 1.0f), kTitlePeriod),
         DelayTime::create(kTitleHoldSeconds), FadeOut::create(kTitleFadeSeconds),
         CallFunc::create([on, layer] {
             layer->removeFromParent();
             finish(*on);
         })}));
}

void StageClear::finish(Battlefield& field) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBool(keys::boss_battle, false);
    store.setInt(keys::tab_change, kBattlefieldTab);
    store.setBool(keys::stage_title, true);
    store.flush();
    field.restart_scene();
}
