// Boss: the boss standing on the battlefield in a boss battle. It only holds
// its hit points (the battle code reads and writes them through BossTarget),
// shakes and bleeds from one of its ten blood emitters at every hit, and dies
// in slow motion: the whole game runs at a tenth of its speed for the death's
// 0.4 s, that is about 4 s of real time, then at normal speed again. The boss
// never strikes back.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystemQuad.h"
#include "game/battle/BossTarget.h"

class Boss : public BossTarget {
public:
    static constexpr int kBloodEmitters = 10;
    static constexpr const char* kBloodFile = "boss_blood.plist";
    static constexpr const char* kBloodName = "effect";
    static constexpr const char* kDeathSound = "bossdeath1.mp3";
    static constexpr engine::Vec2 kHome{300, 568};
    static constexpr float kSlowMotion = 0.1f;
    static constexpr float kShakeDistance = 40;
    static constexpr float kShakeSeconds = 0.01f;
    static constexpr float kDeathStepSeconds = 0.05f;
    static constexpr float kDeathFadeSeconds = 0.1f;

    // A boss of "boss.json"'s record `id` with hp as both its maximum and its
    // current hit points; kind is kept for the callers (every one passes 0).
    // Null when the sprite cannot be made.
    static engine::RefPtr<Boss> createBoss(int id, int kind, double hp);
    using BossTarget::init;
    bool init(int id, int kind, double hp);

    // One hit: the next blood emitter in turn bursts and the boss shakes.
    void atack() override;
    // The slow-motion death: the death sound, the game at a tenth of its
    // speed, a shake to and fro, a fade-out, the boss back where it stood,
    // and the game at normal speed again.
    void dead() override;

    // Nothing happens per frame; the boss lives by its actions.
    void update(float dt) override;
    // A boss taken off the field in the middle of its death (the battle given
    // up, the scene restarted) hands the game its normal speed back.
    void onExit() override;

    int getId() const { return id_; }
    int getKind() const { return kind_; }
    // The emitter the next hit fires, 0..9.
    int getNextBlood() const { return nextBlood_; }
    engine::ParticleSystemQuad* getBlood(int index) const { return blood_[index].get(); }
    bool isDying() const { return slowMotion_; }

private:
    // The picture of the record with this id, else of the file's last record.
    void showPicture();
    void endSlowMotion();

    int id_ = 0;
    int kind_ = 0;
    std::array<engine::RefPtr<engine::ParticleSystemQuad>, kBloodEmitters> blood_{};
    int nextBlood_ = 0;
    bool slowMotion_ = false;
};
