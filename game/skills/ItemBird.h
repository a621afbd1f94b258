// ItemBird: the vesprin bird that now and then crosses the upper half of the
// battlefield. It flies in from above the top right corner, swings between
// x = 100 and x = 540 bobbing round y = 900 for 10 to 19 seconds, then flies
// back out the way it came and is `gone`; the game scene removes it then. A
// tap catches it (attack): it freezes in its hit frame and shakes, and the
// scene takes it away. A boss battle sends it off early (set_last).
//
// The ordinary bird (kind 1) and the rare type-2 bird (kind 2) look alike;
// only the prize drawn from the item box tells them apart.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class ItemBird : public engine::Sprite {
public:
    static constexpr int kOrdinary = 1;
    static constexpr int kSpecial = 2;
    static constexpr int kFlyingLeft = 1;
    static constexpr int kFlyingRight = 2;

    static constexpr engine::Vec2 kHome{560, 1300};
    static constexpr engine::Vec2 kEntryEnd{200, 900};
    static constexpr float kFlightSeconds = 2.0f;
    static constexpr float kFlapSeconds = 0.3f;
    static constexpr float kLeftTurn = 100;
    static constexpr float kRightTurn = 540;
    static constexpr float kStep = 3;
    static constexpr float kWaveHeight = 60;
    static constexpr double kWaveStep = 0.1;
    static constexpr int kShortestStay = 10;
    static constexpr int kStayChoices = 10;

    // A new bird above the screen, or null when its pictures are missing.
    static engine::RefPtr<ItemBird> createItemBird(int kind);
    using engine::Sprite::init;
    bool init(int kind);
    ~ItemBird() override;

    // The flight, one step per frame; nothing once caught.
    void update(float dt) override;
    // Caught by a tap: every flight and the flapping stop, the hit frame shakes.
    void attack();
    // Off at once: the next frame starts the exit flight (a bird already
    // leaving or caught goes on as it is).
    void set_last();

    int kind = kOrdinary;
    bool entered = false;
    bool flying = false;
    bool gone = false;
    bool hit = false;
    double angle = 0;
    int direction = 0;
    double stayTimer = 0;
    double stayTime = 0;

private:
    void startEntry();
    void wander(float dt);
    void startExit();

    engine::RefPtr<engine::Action> flap_;
    engine::RefPtr<engine::Action> entry_;
    bool leaving_ = false;
};
