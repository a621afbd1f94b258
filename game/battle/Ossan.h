// One enemy foot soldier: a sprite that walks in from the right along its
// lane, queues behind the soldiers ahead, shows a small hit-point gauge once
// wounded, flinches when hit and falls when killed. The pool makes its 100
// soldiers once and re-arms them for every appearance; a soldier never decides
// by itself when it is hit or freed, the pool and the frame loop do.
//
// The walk counts frames, not seconds: step pixels per frame, and a blocked
// soldier waits 10 frames before it tries again.
#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/battle/OssanReaction.h"

class OssanPool;

class Ossan : public engine::Sprite {
public:
    static constexpr int kKindA = 1;  // "ochiA", the spearman
    static constexpr int kKindB = 2;  // "ochiB", the swordsman
    static constexpr float kFootWidth = 100;
    static constexpr float kFootHeight = 20;
    // Frames a blocked soldier waits before it tries to walk again.
    static constexpr int kBlockedPause = 10;
    static constexpr float kRetreatStep = 8;
    // Past this x a soldier has walked off the field.
    static constexpr float kFrameOutX = 640;

    // kind 1 or 2, slot 0..99, the stage its toughness comes from; the two
    // flags are what the pool always passes (not targeted, unused).
    static engine::RefPtr<Ossan> createOssan(int kind, int slot, int stage, int targeted,
                                             bool unused, engine::Vec2 position);
    using engine::Sprite::init;
    bool init(int kind, int slot, int stage, int targeted, engine::Vec2 position);

    // The walking step (pixels per frame) and the pool asked for walk tests.
    void setWalkRules(int step, OssanPool* pool);

    // Re-arms the soldier at position with full hit points: active, walking,
    // gauge hidden, facing left.
    void setPlace(engine::Vec2 position);
    // Starts the walk (after the caller has added the soldier to the field).
    void restart();
    void update(float dt) override;
    // Takes damage; true when it kills. A surviving soldier flinches and shows
    // its gauge; a killed one falls (the pool then fades it out and frees it).
    bool attack(int damage);
    // Takes the soldier off the field and frees its slot.
    void leaveField();
    // Turns the soldier about: from its next frame it walks right, 8 pixels a frame.
    void retreat() { retreating_ = 1; }

    bool IsFrameout() const { return getPositionX() > kFrameOutX; }
    // The foot box every overlap test uses: (x, y, 100, 20).
    engine::Rect getBoundingBoxCustom() const;

    bool isActive() const { return active_ != 0; }
    bool isDead() const { return dead_ != 0; }
    bool isFallen() const { return fallen_ != 0; }
    bool isTargeted() const { return targeted_ != 0; }
    void setTargeted(bool targeted) { targeted_ = targeted ? 1 : 0; }
    bool isWalking() const { return walking_ != 0; }
    bool isRetreating() const { return retreating_ != 0; }
    int getKind() const { return kind_; }
    int getSlot() const { return slot_; }
    int getHp() const { return hp_; }
    int getMaxHp() const { return maxHp_; }
    int getHeads() const { return heads_; }
    int getStep() const { return step_; }
    engine::Sprite* getGauge() const { return gauge_.get(); }
    engine::Sprite* getGaugeFill() const { return gaugeFill_.get(); }

private:
    void buildGauge();
    // The reaction to blows, started when it is not running yet.
    OssanReaction& reaction();
    void fall();
    void walkOneFrame();

    engine::RefPtr<engine::Sprite> gauge_;
    engine::RefPtr<engine::Sprite> gaugeFill_;
    int kind_ = kKindA;
    int slot_ = 0;
    int maxHp_ = 1;
    int hp_ = 1;
    int stage_ = 1;
    int targeted_ = 0;
    int dead_ = 0;
    int walking_ = 0;
    int heads_ = 1;
    int retreating_ = 0;
    int facedAbout_ = 0;
    int pause_ = 0;
    int x_ = 0, y_ = 0;
    int step_ = 14;
    uint8_t fallen_ = 0;
    uint8_t active_ = 0;
    engine::RefPtr<engine::Action> walkLoop_;

    // Kept for the soldier's whole life; it runs while the soldier is on the
    // field (removal from the field stops it with every other action).
    engine::RefPtr<OssanReaction> reaction_;
    OssanPool* pool_ = nullptr;
};
