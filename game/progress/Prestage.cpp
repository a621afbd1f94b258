#include "game/progress/Prestage.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/ParticleSystemQuad.h"
#include "game/battle/GameScene.h"
#include "game/battle/Player.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/EffectSound.h"
#include "game/ui/TopBarLayer.h"
#include "game/ui/Whiteout.h"

namespace {

Prestage::Reset& endingReset() {
    static Prestage::Reset reset;
    return reset;
}

}  // namespace

void Prestage::setEndingReset(Reset reset) { endingReset() = std::move(reset); }

bool Prestage::runEndingReset() {
    if (!endingReset()) return false;
    // A copy: the reset may lead to an install of its own.
    Reset reset = endingReset();
    reset();
    return true;
}

void GameScene::prestage(engine::EventCustom*) {
    tapLocked = stageBannerHold = true;

    EffectSound::play(Prestage::kSound);
    if (auto effect = engine::ParticleSystemQuad::create(Prestage::kEffect)) {
        effect->setName(Prestage::kEffectName);
        effect->setAnchorPoint({0.5f, 0});
        effect->setPosition(samurai->getPosition() + engine::Vec2{Prestage::kEffectShiftX, 0});
        effect->resetSystem();
        mainLayout->addChild(std::move(effect), Prestage::kEffectOrder);
    }

    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBool(keys::restart_prestage, true);
    store.flush();

    // On the scene, so that nothing of it outlives a rebuild.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(Prestage::kWhiteoutDelay), engine::CallFunc::create([this] {
             Whiteout::getInstance()->openLoading(this, Prestage::kWhiteoutSeconds);
         }),
         engine::DelayTime::create(Prestage::kRebuildDelay), engine::CallFunc::create([this] {
             TopBarLayer::getInstance()->reset();
             restart_scene();
         })}));
}
