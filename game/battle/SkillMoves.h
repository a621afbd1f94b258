// SkillMoves: what the five skills do on the battlefield once their button
// is pressed. The samurai's special move plays the cut-in and then one huge
// strike through the front soldiers, or on the boss in a running boss fight;
// the shadows of the samurai and the ninja fight beside them until their end
// time (the frame loop times their blows); the ninja's heads from taps and
// the monk's every-blow-critical start when their cut-in ends. The skill
// panel (game/skills) asks for them and its refresh ends them; a new scene
// starts without them.
#pragma once

#include <cstdint>

#include "game/skills/SkillEffects.h"

class Battlefield;
class StrikeLoop;

class SkillMoves : public SkillEffects {
public:
    // From the end of the cut-in to the special move's strike.
    static constexpr float kStrikeDelay = 0.8f;
    static constexpr double kShadowStrikeInterval = 0.25;
    static constexpr int kTapHeadsSeconds = 30;

    SkillMoves(Battlefield& field, StrikeLoop& strikes) : field_(field), strikes_(strikes) {}

    void startSpecialMove() override;
    void startShadow(int shadow, int64_t endsAt) override;
    void endShadow(int shadow) override;
    void startTapHeads() override;
    void startAllCritical(int seconds) override;

    // The samurai's special move after the cut-in: his animation, then the
    // strike 0.8 s later.
    void specialMove();
    // The special move's strike through the front soldiers / on the boss.
    void strikeField();
    void strikeBoss();

private:
    Battlefield& field_;
    StrikeLoop& strikes_;
};
