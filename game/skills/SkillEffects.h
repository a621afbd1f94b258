// SkillEffects: what a pressed skill starts on the battlefield and what its
// end takes away there: the samurai's special move, a shadow fighting beside
// its fighter, the ninja's heads from taps, the monk's every-blow-critical.
// The skill panel asks for them; the battlefield's fighters carry them out
// (the field implements this), so the skills never reach up to the fighters.
#pragma once

#include <cstdint>

class SkillEffects {
public:
    virtual void startSpecialMove() = 0;
    // shadow 1 (the samurai's) or 2 (the ninja's), shown until endsAt.
    virtual void startShadow(int shadow, int64_t endsAt) = 0;
    // Takes the shadow off the field (nothing when it is not there).
    virtual void endShadow(int shadow) = 0;
    virtual void startTapHeads() = 0;
    // The monk's blows are all critical for `seconds` after the cut-in.
    virtual void startAllCritical(int seconds) = 0;

protected:
    SkillEffects() = default;
    SkillEffects(const SkillEffects&) = delete;
    SkillEffects& operator=(const SkillEffects&) = delete;
    ~SkillEffects() = default;
};
