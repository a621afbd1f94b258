// StrikeLoop: the two ways a blow lands, shared by the fighters, the shadows,
// the taps and the special move. On the field one damage budget is spent
// front soldier by front soldier, so a strong blow cuts down several soldiers
// in one frame; in a boss fight the blow goes to the boss, and its death
// ends the fight and sends "boss_win" 1.5 s later.
#pragma once

class Battlefield;
class SlashSound;

class StrikeLoop {
public:
    static constexpr float kBossWinDelay = 1.5f;

    StrikeLoop(Battlefield& field, SlashSound& slashSound)
        : field_(field), slashSound_(slashSound) {}

    // Spends budget on the front soldiers until it runs out or none is in reach.
    void strikeSoldiers(double budget, bool critical);
    // One blow of `damage` on the boss; playSlash is false for taps, which
    // played the slash sound already. True when the boss died of it.
    bool strikeBoss(double damage, bool critical, bool playSlash);
    // The boss is on the field and has hit points left.
    bool bossAlive() const;

private:
    void showBossStatus();
    void killBoss();

    Battlefield& field_;
    SlashSound& slashSound_;
};
