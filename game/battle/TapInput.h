// TapInput: the battlefield's single-touch handler. Only one finger is
// followed at a time; any other touch is refused and counted, and the sixth
// refusal drops the follow, so a touch the system lost (never ended) cannot
// lock the field for good. A followed tap on the item bird catches it; any
// other is the samurai's sword stroke: through the front soldiers on the
// field, or on the boss in a running boss fight.
#pragma once

#include "engine/core/Events.h"

class Battlefield;
class SlashSound;
class StrikeLoop;

class TapInput {
public:
    static constexpr int kNoTouch = -1;
    // Refusals tolerated while a touch is followed; the next one drops it.
    static constexpr int kRefusalsBeforeReset = 5;

    TapInput(Battlefield& field, StrikeLoop& strikes, SlashSound& slashSound)
        : field_(field), strikes_(strikes), slashSound_(slashSound) {}

    // Touch began: true claims the touch.
    bool began(engine::Touch* touch);
    void ended(engine::Touch* touch);

    // The followed touch, kNoTouch when none.
    int trackedTouchId = kNoTouch;
    int rejectedTouches = 0;

private:
    // False when another touch is followed (this one is counted as refused).
    bool follow(int touchId);
    bool catchItemBird(engine::Vec2 at);
    void strikeField(engine::Vec2 at);
    void strikeBoss(engine::Vec2 at);
    void yieldTapHead(engine::Vec2 at);
    void advanceTutorial();

    Battlefield& field_;
    StrikeLoop& strikes_;
    SlashSound& slashSound_;
};
