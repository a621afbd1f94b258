#include "game/battle/CriticalPopup.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/SpriteFrameCache.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<CriticalPopup> CriticalPopup::create(Vec2 position) {
    RefPtr<CriticalPopup> popup(new CriticalPopup());
    if (!popup->init(position)) return nullptr;
    return popup;
}

bool CriticalPopup::init(Vec2 position) {
    engine::Sprite::init();
    setTexture(kPicture);
    // The sheet carries the same picture; it serves when the file is not shipped.
    if (!getSpriteFrame()) setSpriteFrame(kPicture);
    if (!getSpriteFrame()) return false;
    setPosition(position);
    // The jump and the fade are one timed step, so the removal after them is
    // reached however the steps' durations add up in single precision.
    runAction(engine::Sequence::create({
        engine::Sequence::create({
            engine::JumpBy::create(kJumpSeconds, {0, 30}, 50, 1),
            engine::FadeOut::create(kFadeSeconds),
        }),
        engine::RemoveSelf::create(),
    }));
    return true;
}
