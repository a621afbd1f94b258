#include "game/battle/Player.h"

#include <cstdio>
#include <vector>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/battle/Charas.h"
#include "game/battle/CriticalPopup.h"
#include "game/rules/OssanController.h"

using engine::RefPtr;
using engine::Vec2;
using TexturePacker::Charas;

namespace {

struct FighterLook {
    const char* name;
    const char* firstFrame;
    Vec2 place;
    Vec2 shadowPlace;
    float strikeFrameDelay;
};

const FighterLook& lookOf(int fighter) {
    static const FighterLook samurai{
        "samurai", "samurai_wait01.png", {300, 450}, {280, 500}, 0.05f};
    static const FighterLook ninja{"ninja", "ninja_wait01.png", {195, 340}, {195, 280}, 0.1f};
    // The monk has no shadow copy; a shadow asked of him stands where he does.
    static const FighterLook sohei{"sohei", "sohei_wait01.png", {160, 600}, {160, 600}, 0.1f};
    switch (fighter) {
        case Player::kNinja:
            return ninja;
        case Player::kSohei:
            return sohei;
        default:
            return samurai;
    }
}

constexpr float kWaitFrameDelay = 0.3f;
constexpr float kShadowFrameDelay = 0.2f;
constexpr float kSpecialFrameDelay = 0.2f;
constexpr int kSpecialFrameOrder[] = {1, 2, 1, 2, 3, 4, 5};
constexpr float kNudgeSeconds = 0.01f;
constexpr float kNudgeDistance = 10;
constexpr float kSoheiPopupShift = 100;
constexpr int kPopupOrder = 0;

// A special-move frame: from a registered sheet when one has it, else the
// picture file of that name.
RefPtr<engine::SpriteFrame> specialFrame(const char* name) {
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return frame;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    return texture ? engine::SpriteFrame::createWithTexture(texture) : nullptr;
}

RefPtr<engine::Animate> specialAnimationOf(const char* fighterName) {
    std::vector<RefPtr<engine::Ref>> frames;
    for (int number : kSpecialFrameOrder) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_hissatu_%02d.png", fighterName, number);
        if (RefPtr<engine::SpriteFrame> frame = specialFrame(name)) frames.emplace_back(frame);
    }
    return engine::Animate::create(
        engine::Animation::create(std::move(frames), kSpecialFrameDelay, 1));
}

double randomTenth() { return double(engine::Random::below(10)) / 10.0; }

}  // namespace

RefPtr<Player> Player::createPlayer(int fighter, int role) {
    RefPtr<Player> player(new Player());
    if (!player->init(fighter, role)) return nullptr;
    return player;
}

bool Player::init(int fighter, int role) {
    engine::Sprite::init();
    fighter_ = (fighter >= 1 && fighter <= 6) ? fighter : kSamurai;
    role_ = role == kShadowRole ? kShadowRole : kFighterRole;
    const FighterLook& look = lookOf(fighter_);
    name_ = look.name;
    setName(name_);
    setSpriteFrame(look.firstFrame);
    setPosition(role_ == kShadowRole ? look.shadowPlace : look.place);
    setAnchorPoint({0.5f, 0});
    striking_ = 0;
    ready_ = 0;
    critical_ = 0;
    // A random phase, so the fighters do not strike in step.
    strikeTimer_ = randomTenth();

    if (role_ == kShadowRole) {
        buildShadowAnimation();
        startWaitLoop();
        return true;
    }
    buildFighterAnimations();
    startWaitLoop();
    setStatus();
    scheduleUpdate();
    return true;
}

void Player::buildFighterAnimations() {
    switch (fighter_) {
        case kNinja:
            waitAnimation_ = Charas::createNinja_waitAnimateAction(kWaitFrameDelay, 1);
            strikeAnimation_ =
                Charas::createNinja_attackAnimateAction(lookOf(fighter_).strikeFrameDelay, 1);
            break;
        case kSohei:
            waitAnimation_ = Charas::createSohei_waitAnimateAction(kWaitFrameDelay, 1);
            strikeAnimation_ =
                Charas::createSohei_attackAnimateAction(lookOf(fighter_).strikeFrameDelay, 1);
            break;
        default:
            specialAnimation_ = specialAnimationOf(name_);
            waitAnimation_ = Charas::createSamurai_waitAnimateAction(kWaitFrameDelay, 1);
            strikeAnimation_ =
                Charas::createSamurai_attackAnimateAction(lookOf(fighter_).strikeFrameDelay, 1);
            break;
    }
}

void Player::buildShadowAnimation() {
    waitAnimation_ = fighter_ == kNinja
                         ? Charas::createNinja_shadowAnimateAction(kShadowFrameDelay, 1)
                         : Charas::createSamurai_shadowAnimateAction(kShadowFrameDelay, 1);
}

void Player::startWaitLoop() {
    if (!waitAnimation_) return;
    // Kept and run again after every strike: a strike costs no new actions.
    if (!waitLoop_) waitLoop_ = engine::RepeatForever::create(waitAnimation_);
    runAction(waitLoop_);
}

void Player::setStatus() {
    const FighterStatus status = OssanController::getInstance()->fighter(fighter_).status();
    attack_ = status.attack;
    strikeInterval_ = status.interval;
}

void Player::update(float dt) {
    strikeTimer_ += dt;
    if (strikeTimer_ >= strikeInterval_) {
        strikeTimer_ -= strikeInterval_;
        ready_ = 1;
    }
}

void Player::atack() { playStrike(strikeAnimation_.get(), strikeAction_); }

void Player::hissatu1() { playStrike(specialAnimation_.get(), specialAction_); }

void Player::playStrike(engine::Animate* animation, RefPtr<engine::Action>& strike) {
    if (striking_) return;
    striking_ = 1;
    ready_ = 0;
    if (waitLoop_ && waitLoop_->getTarget() == this) stopAction(waitLoop_.get());
    // Built at the first strike and run again at every later one.
    if (!strike) strike = strikeOf(animation);
    runAction(strike);
}

RefPtr<engine::Action> Player::strikeOf(engine::Animate* animation) {
    std::vector<RefPtr<engine::FiniteTimeAction>> together;
    if (animation) together.emplace_back(animation);
    together.emplace_back(engine::Sequence::create({
        engine::MoveBy::create(kNudgeSeconds, {kNudgeDistance, 0}),
        engine::MoveBy::create(kNudgeSeconds, {-kNudgeDistance, 0}),
    }));
    return engine::Sequence::create({
        engine::Spawn::create(std::move(together)),
        engine::CallFunc::create([this] { endStrike(); }),
    });
}

void Player::endStrike() {
    startWaitLoop();
    striking_ = 0;
}

void Player::resetSiki() { strikeTimer_ = randomTenth(); }

double Player::getAtack(bool special, bool critAllowed, bool forceCrit) {
    BlowFlags flags;
    flags.special = special;
    flags.critAllowed = critAllowed;
    flags.forceCrit = forceCrit;
    const Blow blow = OssanController::getInstance()->fighter(fighter_).blow(attack_, flags);
    if (blow.critical) critical_ = 1;
    return blow.value;
}

bool Player::getCritical() {
    if (!critical_) return false;
    critical_ = 0;
    const Vec2 place = getPosition();
    Vec2 at{place.x / 2, place.y / 2};
    if (fighter_ == kSohei) at.x += kSoheiPopupShift;
    if (RefPtr<CriticalPopup> popup = CriticalPopup::create(at)) addChild(popup, kPopupOrder);
    return true;
}
