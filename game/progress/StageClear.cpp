#include "game/progress/StageClear.h"

#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/LayoutNodes.h"
#include "game/boss/BossBattle.h"
#include "game/battle/GameScene.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/EffectSound.h"

void GameScene::next_stage(engine::EventCustom*) {
    using namespace engine;
    BossBattle::removeBoss(*this);

    auto nodes = ui::LayoutNodes::load(StageClear::kLayout);
    Node* light = nodes.require("Panel_bg/light");
    Node* title = nodes.require("Panel_bg/stageclear");
    // A damaged screen must not keep the player from the next stage.
    if (!nodes.report()) return StageClear::finish(*this);

    RefPtr<Node> screen = nodes.root();
    screen->setName(StageClear::kName);
    addChild(screen, StageClear::kOrder);
    light->runAction(RepeatForever::create(RotateBy::create(StageClear::kLightTurnSeconds, 180)));
    EffectSound::play(StageClear::kSound);

    Node* layer = screen.get();
    title->runAction(Sequence::create(
        {EaseElasticOut::create(ScaleTo::create(StageClear::kTitleSeconds, 1.0f),
                                StageClear::kTitlePeriod),
         DelayTime::create(StageClear::kTitleHoldSeconds),
         FadeOut::create(StageClear::kTitleFadeSeconds), CallFunc::create([this, layer] {
             layer->removeFromParent();
             StageClear::finish(*this);
         })}));
}

void StageClear::finish(GameScene& scene) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBool(keys::boss_battle, false);
    store.setInt(keys::tab_change, kBattlefieldTab);
    store.setBool(keys::stage_title, true);
    store.flush();
    scene.restart_scene();
}
