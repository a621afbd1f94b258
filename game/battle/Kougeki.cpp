#include "game/battle/Kougeki.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/battle/Charas.h"
#include "game/battle/SlashPool.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<Kougeki> Kougeki::createKougeki(Vec2 position, Vec2 second, bool critical) {
    RefPtr<Kougeki> slash(new Kougeki());
    if (!slash->init(position, second, critical)) return nullptr;
    return slash;
}

bool Kougeki::init(Vec2 position, Vec2 second, bool critical) {
    engine::Sprite::init();
    setAnchorPoint({0.5f, 0.5f});
    place(position, second, critical);
    return true;
}

void Kougeki::place(Vec2 position, Vec2 second, bool critical) {
    started_ = 0;
    fadeElapsed_ = -1;
    critical_ = critical ? 1 : 0;
    second_ = second;
    setSpriteFrame("slash01_01.png");
    setOpacity(255);
    setPosition(position);
    if (critical) {
        slash_ = animationOf(kCritslash);
    } else {
        switch (engine::Random::below(3)) {
            case 0:
                slash_ = animationOf(kSlash01);
                break;
            case 1:
                slash_ = animationOf(kSlash02);
                break;
            default:
                slash_ = animationOf(kSlash03);
                break;
        }
    }
    scheduleUpdate();
}

engine::Animate* Kougeki::animationOf(Look look) {
    RefPtr<engine::Animate>& kept = looks_[size_t(look)];
    if (kept) return kept.get();
    using TexturePacker::Charas;
    switch (look) {
        case kSlash01:
            kept = Charas::createSlash01AnimateAction(kSlashFrameDelay, 1);
            break;
        case kSlash02:
            kept = Charas::createSlash02AnimateAction(kSlashFrameDelay, 1);
            break;
        case kSlash03:
            kept = Charas::createSlash03AnimateAction(kSlashFrameDelay, 1);
            break;
        default:
            kept = Charas::createCritslashAnimateAction(kCriticalFrameDelay, 1);
            break;
    }
    return kept.get();
}

void Kougeki::prepareLooks() {
    for (int look = 0; look < kLooks; ++look) animationOf(Look(look));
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
        finish();
        return;
    }
    setOpacity(uint8_t(std::lround(255.0 * (1.0 - fadeElapsed_ / kFadeSeconds))));
}

void Kougeki::finish() {
    if (!pool_) {
        removeFromParent();
        return;
    }
    RefPtr<Kougeki> keep(this);
    RefPtr<SlashPool> pool = std::move(pool_);
    // Nothing of a finished slash is left to clean up unless someone gave it
    // actions of their own; without a clean-up its lists keep their storage.
    removeFromParent(getNumberOfRunningActions() > 0);
    pool->giveBack(this);
}
