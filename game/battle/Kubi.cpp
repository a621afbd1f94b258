#include "game/battle/Kubi.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "game/rules/Formulas.h"
#include "game/rules/OssanController.h"
#include "game/ui/CreditedHeads.h"
#include "game/ui/TopBarLayer.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kSpinSeconds = 0.2f;
constexpr float kSpinDegrees = 180;
constexpr float kShrinkDelay = 0.5f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kShrunkScale = 0.5f;
// The curve swings out to the right and down before it rises to the counter.
constexpr float kSwingRight = 400;
constexpr float kSwingStep = 30;
constexpr uint32_t kSwingSteps = 10;
constexpr float kSwingDown = 250;

Kubi::Payout& installedPayout() {
    static Kubi::Payout payout;
    return payout;
}

}  // namespace

void Kubi::setPayout(Payout payout) { installedPayout() = std::move(payout); }

RefPtr<Kubi> Kubi::createKubi(Vec2 from, Vec2 to, int kind, int heads) {
    RefPtr<Kubi> head(new Kubi());
    if (!head->init(from, to, kind, heads)) return nullptr;
    return head;
}

RefPtr<Kubi> Kubi::createCreditedKubi(Vec2 from, Vec2 to, int kind,
                                      std::shared_ptr<CreditedHeads> credit) {
    RefPtr<Kubi> head(new Kubi());
    if (!credit || !head->init(from, to, kind, 0)) return nullptr;
    head->heads_ = static_cast<int>(credit->heads());
    head->credit_ = std::move(credit);
    return head;
}

int Kubi::worthOf(int heads) {
    return Formulas::truncate(OssanController::getInstance()->headWorth(heads));
}

bool Kubi::init(Vec2 from, Vec2 to, int kind, int heads) {
    engine::Sprite::init();
    heads_ = worthOf(heads);
    targetX_ = to.x;
    targetY_ = to.y;
    if (kind == kKindA) setSpriteFrame("coin1.png");
    if (kind == kKindB) setSpriteFrame("coin2.png");
    setAnchorPoint({0.5f, 0.5f});
    setPosition(from);
    scheduleUpdate();
    return true;
}

void Kubi::update(float /*dt*/) {
    if (started_) return;
    started_ = 1;
    unscheduleUpdate();
    fly();
}

void Kubi::fly() {
    runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
    const Vec2 from = getPosition();
    engine::BezierConfig curve;
    curve.controlPoint1 = from;
    curve.controlPoint2 = {
        from.x + kSwingRight + kSwingStep * float(engine::Random::below(kSwingSteps)),
        from.y - kSwingDown};
    curve.endPosition = getTargetPoint();
    // The flight and the fade are one timed step, so the payment after them
    // is reached however the steps' durations add up in single precision.
    runAction(engine::Sequence::create({
        engine::Sequence::create({
            engine::Spawn::create({
                engine::BezierTo::create(kFlightSeconds, curve),
                engine::Sequence::create({
                    engine::DelayTime::create(kShrinkDelay),
                    engine::ScaleTo::create(kShrinkSeconds, kShrunkScale),
                }),
            }),
            engine::FadeOut::create(kFadeSeconds),
        }),
        engine::CallFunc::create([this] { arrive(); }),
        engine::RemoveSelf::create(),
    }));
}

void Kubi::arrive() {
    const double heads = heads_;
    if (credit_) {
        // Already in the store: a payout put in place sees the arrival, and
        // the credit then moves into the count unshown.
        if (installedPayout())
            installedPayout()(heads);
        else
            credit_->land();
        credit_.reset();
        return;
    }
    if (installedPayout())
        installedPayout()(heads);
    else
        TopBarLayer::getInstance()->setMoney(heads);
}
