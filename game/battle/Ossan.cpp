#include "game/battle/Ossan.h"

#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/battle/Charas.h"
#include "game/battle/OssanPool.h"
#include "game/battle/OssanReaction.h"
#include "game/rules/Formulas.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kWalkFrameDelay = 0.3f;
constexpr float kEnterFade = 0.01f;
constexpr float kKnockBackTime = 0.05f;
constexpr float kKnockBackPeriod = 0.3f;

}  // namespace

RefPtr<Ossan> Ossan::createOssan(int kind, int slot, int stage, int targeted, bool /*unused*/,
                                 Vec2 position) {
    RefPtr<Ossan> soldier(new Ossan());
    if (!soldier->init(kind, slot, stage, targeted, position)) return nullptr;
    return soldier;
}

bool Ossan::init(int kind, int slot, int stage, int targeted, Vec2 position) {
    engine::Sprite::init();
    kind_ = kind == kKindB ? kKindB : kKindA;
    slot_ = slot;
    stage_ = stage;
    maxHp_ = hp_ = Formulas::soldierHitPoints(stage);
    heads_ = Formulas::soldierHeads(stage);
    targeted_ = targeted;
    setAnchorPoint({0, 0});
    x_ = Formulas::truncate(position.x);
    y_ = Formulas::truncate(position.y);
    setName(kind_ == kKindB ? "ochiB" : "ochiA");

    setSpriteFrame(kind_ == kKindB ? "ochiB_01.png" : "ochiA_01.png");
    setPosition(float(x_), float(y_));
    RefPtr<engine::Animate> walk =
        kind_ == kKindB ? TexturePacker::Charas::createOchiBAnimateAction(kWalkFrameDelay, 1)
                        : TexturePacker::Charas::createOchiAAnimateAction(kWalkFrameDelay, 1);
    if (walk) walkLoop_ = engine::RepeatForever::create(walk);

    buildGauge();
    walking_ = 1;
    scheduleUpdate();
    return true;
}

void Ossan::setWalkRules(int step, OssanPool* pool) {
    step_ = step;
    pool_ = pool;
}

void Ossan::buildGauge() {
    gauge_ = TexturePacker::Charas::createZako_hp_gageSprite();
    if (!gauge_) gauge_ = engine::Sprite::create();
    gaugeFill_ = TexturePacker::Charas::createZako_hp_gageinSprite();
    if (!gaugeFill_) gaugeFill_ = engine::Sprite::create();

    const engine::Size size = getContentSize();
    gauge_->setAnchorPoint({0.5f, 0});
    gauge_->setPosition(size.width / 2 - 10, size.height - 20);
    gauge_->setVisible(false);
    gaugeFill_->setAnchorPoint({0, 1});
    gaugeFill_->setPosition(7, gauge_->getContentSize().height - 7);
    gauge_->addChild(gaugeFill_);
    addChild(gauge_);
    reaction_ = OssanReaction::create(gaugeFill_.get());
}

OssanReaction& Ossan::reaction() {
    // Only removal from the field stops it, and removal leaves no stopped
    // action behind on the node, so starting it again is always safe.
    if (reaction_->getTarget() != this) runAction(reaction_);
    return *reaction_;
}

void Ossan::setPlace(Vec2 position) {
    active_ = 1;
    x_ = Formulas::truncate(position.x);
    y_ = Formulas::truncate(position.y);
    setPosition(position);
    hp_ = maxHp_;
    fallen_ = 0;
    walking_ = 1;
    dead_ = 0;
    targeted_ = 0;
    pause_ = 0;
    setOpacity(255);
    gauge_->setVisible(false);
    gaugeFill_->setScale(1, 1);
    retreating_ = 0;
    facedAbout_ = 0;
    setFlippedX(false);
    setSpriteFrame(kind_ == kKindB ? "ochiB_01.png" : "ochiA_01.png");
    if (reaction_->getTarget() == this) reaction_->endFlinch();
    setVisible(true);
}

void Ossan::restart() {
    runAction(engine::FadeIn::create(kEnterFade));
    // The loop is kept for the soldier's whole life; start it only when it is
    // not running already, so a second restart cannot run it twice.
    if (walkLoop_ && walkLoop_->getTarget() != this) runAction(walkLoop_);
    reaction().easeGauge(1);
    scheduleUpdate();
}

void Ossan::update(float /*dt*/) {
    if (!active_ || !walking_) return;
    walkOneFrame();
}

void Ossan::walkOneFrame() {
    if (retreating_) {
        if (!facedAbout_) {
            facedAbout_ = 1;
            setFlippedX(true);
        }
        setPositionX(getPositionX() + kRetreatStep);
        return;
    }
    if (pause_ >= 1) {
        --pause_;
        return;
    }
    const float x = getPositionX();
    if (x - float(step_) <= 0) return;

    engine::Rect ahead = getBoundingBoxCustom();
    ahead.origin.x -= float(step_ + 1);
    if (!pool_ || pool_->getInRect(ahead, slot_)) {
        setPositionX(x - float(step_));
    } else {
        pause_ = kBlockedPause;
    }
}

engine::Rect Ossan::getBoundingBoxCustom() const {
    const Vec2 p = getPosition();
    return {p.x, p.y, kFootWidth, kFootHeight};
}

bool Ossan::attack(int damage) {
    hp_ -= damage;
    // A blow never deals more than what is left; should one do so anyway, the
    // soldier still falls rather than walking on with a negative gauge.
    if (hp_ > 0) {
        OssanReaction& shown = reaction();
        shown.flinch();
        gauge_->setVisible(true);
        shown.easeGauge(static_cast<float>(hp_) / static_cast<float>(maxHp_));
        targeted_ = 0;
        return false;
    }
    hp_ = 0;
    fall();
    return true;
}

void Ossan::fall() {
    OssanReaction& shown = reaction();
    shown.endFlinch();
    fallen_ = 1;
    walking_ = 0;
    dead_ = 1;
    if (walkLoop_ && walkLoop_->getTarget() == this) stopAction(walkLoop_.get());
    setSpriteFrame(kind_ == kKindB ? "ochiB_dead.png" : "ochiA_dead.png");
    runAction(engine::EaseElasticOut::create(engine::Sequence::create({
                                                 engine::MoveBy::create(kKnockBackTime, {50, 0}),
                                                 engine::MoveBy::create(kKnockBackTime, {-100, 0}),
                                                 engine::MoveBy::create(kKnockBackTime, {50, 0}),
                                             }),
                                             kKnockBackPeriod));
    shown.easeGauge(0);
}

void Ossan::leaveField() {
    unscheduleUpdate();
    removeFromParent();
    active_ = 0;
}
