// FrameLoop: the game scene's per-frame work, in its fixed order: the
// once-per-scene start-up block (banner advert, paid packs), the stage
// banner hold, spawning or the boss clock, the fighters' and shadows'
// strikes, the item-bird timers and their ticker, and the promo-code check;
// ahead of them all, the save of the heads every 30 seconds of play.
#pragma once

#include <string>

class Battlefield;
class Player;
class SlashSound;
class StrikeLoop;

class FrameLoop {
public:
    static constexpr float kStartupDelay = 5.0f;
    static constexpr double kBannerDelay = 2.5;
    static constexpr int kSpawnAttempts = 5;
    static constexpr double kTickerLead = 20;

    FrameLoop(Battlefield& field, StrikeLoop& strikes, SlashSound& slashSound)
        : field_(field), strikes_(strikes), slashSound_(slashSound) {}

    void step(float dt);

private:
    void saveHeadsDuringPlay(float dt);
    void runStartupBlock(float dt);
    // True while the stage banner holds the field.
    bool holdForBanner(float dt);
    // Returns the seconds until the type-2 bird (-1 when not counting).
    double spawnSoldiers(float dt);
    void runBossClock(float dt);
    // False when the frame's work must end (the boss died earlier).
    bool strikeWithFighters();
    bool strikeWithFighter(Player& fighter, bool allCritical);
    bool strikeWithShadow(Player* shadow, Player* original, double& timer, double interval,
                          int bonusArtifact, float dt);
    double timeItemBirds(float dt, double remaining2);
    void moveTicker(double remaining);
    void checkPromoCode();

    Battlefield& field_;
    StrikeLoop& strikes_;
    SlashSound& slashSound_;
    double headsSaveTimer_ = 0;
    // The ticker's text, set every frame while it runs: kept, so that it
    // costs no allocation.
    std::string tickerLine_;
};
