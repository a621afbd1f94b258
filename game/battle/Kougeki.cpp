#include "game/battle/Kougeki.h"

#include <cmath>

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

void Kougeki::update(float dt) {
    if (!started_) {
        started_ = 1;
        if (slash_) runAction(slash_);
        return;
    }
    // The fade is done here rather than by a sequence of actions: a blow
    // lands every frame in a busy field, and this way its slash makes no
    // actions beyond its animation.
    if (slash_ && slash_->getTarget() == this) return;
    if (fadeElapsed_ < 0) {
        fadeElapsed_ = 0;
    } else {
        fadeElapsed_ += dt;
    }
    constexpr double kReached = 1e-6;
    if (fadeElapsed_ + kReached >= kFadeSeconds) {
        setOpacity(0);
        unscheduleUpdate();
        removeFromParent();
        return;
    }
    setOpacity(uint8_t(std::lround(255.0 * (1.0 - fadeElapsed_ / kFadeSeconds))));
}
