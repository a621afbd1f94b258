#include "game/battle/Kougeki.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "game/battle/Charas.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<Kougeki> Kougeki::createKougeki(Vec2 position, Vec2 second, bool critical) {
    RefPtr<Kougeki> slash(new Kougeki());
    if (!slash->init(position, second, critical)) return nullptr;
    return slash;
}

bool Kougeki::init(Vec2 position, Vec2 second, bool critical) {
    engine::Sprite::init();
    critical_ = critical ? 1 : 0;
    second_ = second;
    setSpriteFrame("slash01_01.png");
    setAnchorPoint({0.5f, 0.5f});
    setPosition(position);
    using TexturePacker::Charas;
    if (critical) {
        slash_ = Charas::createCritslashAnimateAction(kCriticalFrameDelay, 1);
    } else {
        switch (engine::Random::below(3)) {
            case 0:
                slash_ = Charas::createSlash01AnimateAction(kSlashFrameDelay, 1);
                break;
            case 1:
                slash_ = Charas::createSlash02AnimateAction(kSlashFrameDelay, 1);
                break;
            default:
                slash_ = Charas::createSlash03AnimateAction(kSlashFrameDelay, 1);
                break;
        }
    }
    scheduleUpdate();
    return true;
}

void Kougeki::update(float /*dt*/) {
    if (started_) return;
    started_ = 1;
    unscheduleUpdate();
    // Without the sheet there is nothing to play; the slash still goes away.
    RefPtr<engine::FiniteTimeAction> fade = engine::FadeOut::create(kFadeSeconds);
    RefPtr<engine::FiniteTimeAction> shown =
        slash_ ? RefPtr<engine::FiniteTimeAction>(engine::Sequence::create({slash_, fade})) : fade;
    // The timed part is one step, so the removal after it is reached however
    // the steps' durations add up in single precision.
    runAction(engine::Sequence::create({shown, engine::RemoveSelf::create()}));
}
