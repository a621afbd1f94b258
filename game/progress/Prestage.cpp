#include "game/progress/Prestage.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/ParticleSystemQuad.h"
#include "game/battle/Player.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"
#include "game/ui/TopBarLayer.h"
#include "game/ui/Whiteout.h"

void Prestage::play(Battlefield& field) {
    field.tapLocked = field.stageBannerHold = true;

    EffectSound::play(kSound);
    if (auto effect = engine::ParticleSystemQuad::create(kEffect)) {
        effect->setName(kEffectName);
        effect->setAnchorPoint({0.5f, 0});
        effect->setPosition(field.samurai->getPosition() + engine::Vec2{kEffectShiftX, 0});
        effect->resetSystem();
        field.mainLayout->addChild(std::move(effect), kEffectOrder);
    }

    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBool(keys::restart_prestage, true);
    store.flush();

    // On the scene, so that nothing of it outlives a rebuild.
    Battlefield* on = &field;
    field.layer().runAction(engine::Sequence::create(
        {engine::DelayTime::create(kWhiteoutDelay), engine::CallFunc::create([on] {
             Whiteout::getInstance()->openLoading(&on->layer(), kWhiteoutSeconds);
         }),
         engine::DelayTime::create(kRebuildDelay), engine::CallFunc::create([on] {
             TopBarLayer::getInstance()->reset();
             on->restart_scene();
         })}));
}
