#include "game/skills/ItemBird.h"

#include <cmath>
#include <vector>

#include "engine/core/Animation.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using engine::RefPtr;

constexpr const char* kFlapFrames[] = {"itembird_01.png", "itembird_02.png"};
constexpr const char* kHitFrame = "itembird_hit.png";
constexpr float kEaseRate = 1.0f;
constexpr float kShakeSeconds = 0.05f;
constexpr float kShakeWidth = 50;
constexpr float kShakePeriod = 0.3f;

engine::SpriteFrame* frameNamed(const char* name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

RefPtr<engine::ActionInterval> flightTo(engine::Vec2 to) {
    return engine::EaseOut::create(engine::MoveTo::create(ItemBird::kFlightSeconds, to), kEaseRate);
}

}  // namespace

RefPtr<ItemBird> ItemBird::createItemBird(int kind) {
    RefPtr<ItemBird> bird(new ItemBird());
    if (!bird->init(kind)) return nullptr;
    return bird;
}

bool ItemBird::init(int birdKind) {
    engine::SpriteFrame* first = frameNamed(kFlapFrames[0]);
    if (!engine::Sprite::init() || !first) return false;
    kind = birdKind;
    setSpriteFrame(first);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(kHome);

    std::vector<RefPtr<engine::Ref>> frames;
    for (const char* name : kFlapFrames)
        if (engine::SpriteFrame* frame = frameNamed(name)) frames.emplace_back(frame);
    flap_ = engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(std::move(frames), kFlapSeconds)));
    runAction(flap_);

    stayTime = engine::Random::below(kStayChoices) + kShortestStay;
    scheduleUpdate();
    return true;
}

ItemBird::~ItemBird() { unscheduleUpdate(); }

void ItemBird::update(float dt) {
    if (hit) return;
    if (!entered) {
        startEntry();
        return;
    }
    if (flying) wander(dt);
}

void ItemBird::startEntry() {
    entered = true;
    entry_ = engine::Sequence::create({flightTo(kEntryEnd), engine::CallFunc::create([this] {
                                           flying = true;
                                           direction = kFlyingLeft;
                                           stayTimer = 0;
                                       })});
    runAction(entry_);
}

void ItemBird::wander(float dt) {
    // Sent away: straight up from where it is, without a last step onto the
    // swing's line, which for a bird still coming in is far below.
    if (stayTimer > stayTime) {
        startExit();
        return;
    }
    setFlippedX(direction == kFlyingRight);
    angle += kWaveStep;
    const engine::Vec2 at = getPosition();
    const float wave = kEntryEnd.y + kWaveHeight * static_cast<float>(std::sin(angle));
    if (direction == kFlyingLeft) {
        if (at.x > kLeftTurn)
            setPosition(at.x - kStep, wave);
        else
            direction = kFlyingRight;
    } else {
        if (at.x < kRightTurn)
            setPosition(at.x + kStep, wave);
        else
            direction = kFlyingLeft;
    }
    stayTimer += dt;
    if (stayTimer > stayTime) startExit();
}

void ItemBird::startExit() {
    flying = false;
    leaving_ = true;
    // The way home is up and to the right: the bird turns to face it.
    const float x = getPositionX();
    if (x < kHome.x && direction == kFlyingLeft)
        setFlippedX(true);
    else if (x >= kHome.x && direction == kFlyingRight)
        setFlippedX(false);
    runAction(engine::Sequence::create(
        {flightTo(kHome), engine::CallFunc::create([this] { gone = true; })}));
}

void ItemBird::attack() {
    hit = true;
    stopAllActions();
    if (engine::SpriteFrame* frame = frameNamed(kHitFrame)) setSpriteFrame(frame);
    runAction(engine::EaseElasticOut::create(
        engine::Sequence::create({engine::MoveBy::create(kShakeSeconds, {kShakeWidth, 0}),
                                  engine::MoveBy::create(kShakeSeconds, {-2 * kShakeWidth, 0}),
                                  engine::MoveBy::create(kShakeSeconds, {kShakeWidth, 0})}),
        kShakePeriod));
}

void ItemBird::set_last() {
    // A second exit flight would race the first one home.
    if (leaving_ || hit) return;
    if (!flying) {
        // Still coming in, or not yet started: it turns back from where it is.
        if (entry_) stopAction(entry_.get());
        entered = true;
        direction = kFlyingLeft;
        flying = true;
    }
    stayTimer = stayTime + 10;
}
