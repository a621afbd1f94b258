#include "game/boss/Boss.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "game/rules/CreateFunc.h"
#include "game/rules/JsonReader.h"
#include "game/ui/EffectSound.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kNormalSpeed = 1.0f;
// The blood bursts where the battle draws a blow's slash: 100 to the right of
// the boss's left edge, halfway up.
constexpr float kBloodFromLeftEdge = 100;

}  // namespace

RefPtr<Boss> Boss::createBoss(int id, int kind, double hp) {
    return create_func<Boss>::create(id, kind, hp);
}

bool Boss::init(int id, int kind, double hp) {
    if (!BossTarget::init()) return false;
    id_ = id;
    kind_ = kind;
    maxHp = hp;
    this->hp = hp;
    showPicture();
    setAnchorPoint({0.0f, 0.5f});
    setPosition(kHome);

    const Vec2 wound{kBloodFromLeftEdge, getContentSize().height / 2};
    for (auto& emitter : blood_) {
        emitter = engine::ParticleSystemQuad::create(kBloodFile);
        if (!emitter) continue;  // a missing effect leaves that hit without blood
        emitter->setName(kBloodName);
        emitter->setPosition(wound);
        emitter->stopSystem();
        addChild(emitter);
    }
    nextBlood_ = 0;
    scheduleUpdate();
    return true;
}

void Boss::showPicture() {
    const JsonReader::Json records = JsonReader::parseFile("boss.json");
    if (!records.is_array() || records.empty()) return;
    const JsonReader::Json* chosen = &records.back();
    for (const auto& record : records)
        if (JsonReader::readInt(record, "id") == id_) {
            chosen = &record;
            break;
        }
    // A picture that cannot be shown leaves the boss without one; the battle goes on.
    setTexture(JsonReader::readString(*chosen, "filename"));
}

void Boss::atack() {
    if (engine::ParticleSystemQuad* emitter = blood_[nextBlood_].get()) emitter->resetSystem();
    nextBlood_ = (nextBlood_ + 1) % kBloodEmitters;
    runAction(
        engine::Sequence::create({engine::MoveBy::create(kShakeSeconds, {kShakeDistance, 0}),
                                  engine::MoveBy::create(kShakeSeconds, {-kShakeDistance, 0})}));
}

void Boss::dead() {
    EffectSound::play(kDeathSound);
    const Vec2 stood = getPosition();
    slowMotion_ = true;
    engine::Director::getInstance()->setTimeScale(kSlowMotion);
    auto step = [](float dx) { return engine::MoveBy::create(kDeathStepSeconds, {dx, 0}); };
    runAction(engine::Sequence::create({step(50), step(-100), step(100), step(-100), step(100),
                                        step(-50), engine::FadeOut::create(kDeathFadeSeconds),
                                        engine::Place::create(stood),
                                        engine::CallFunc::create([this] { endSlowMotion(); })}));
}

void Boss::update(float) {}

void Boss::onExit() {
    endSlowMotion();
    BossTarget::onExit();
}

void Boss::endSlowMotion() {
    if (!slowMotion_) return;
    slowMotion_ = false;
    engine::Director::getInstance()->setTimeScale(kNormalSpeed);
}
