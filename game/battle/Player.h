// One of the player's fighters on the battlefield, the samurai (1), the ninja
// (2) or the warrior monk (3), or one of the shadow copies of the samurai and
// the ninja that skills call up. A fighter keeps its own strike rhythm, plays
// its waiting, striking and special-move animations, computes what its next
// blow is worth and pops up a "critical" mark after a critical blow. It never
// looks for targets: the frame loop and the tap handler ask it for a blow and
// spend it.
//
// Shadows only loop their shadow animation; the frame loop times their
// strikes itself.
#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Animation.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class Player : public engine::Sprite {
public:
    static constexpr int kSamurai = 1;
    static constexpr int kNinja = 2;
    static constexpr int kSohei = 3;
    static constexpr int kFighterRole = 1;
    static constexpr int kShadowRole = 2;

    // fighter 1..3 (a number outside 1..6 becomes 1; 4..6 look like the
    // samurai), role 1 fighter or 2 shadow copy.
    static engine::RefPtr<Player> createPlayer(int fighter, int role);
    using engine::Sprite::init;
    bool init(int fighter, int role);

    // Reloads attack and strike interval for the fighter's current level.
    void setStatus();
    // The strike rhythm: sets ready each time a strike interval has passed.
    void update(float dt) override;
    // Plays one strike unless one is running already.
    void atack();
    // Plays the samurai's special move unless a strike is running.
    void hissatu1();
    // A fresh random phase for the strike rhythm: 0.0 .. 0.9 s.
    void resetSiki();

    // The next blow's worth; a critical blow sets the critical flag.
    double getAtack(bool special, bool critAllowed, bool forceCrit);
    // Whether the last blow was critical; clears the flag and, when it was
    // set, shows the critical mark.
    bool getCritical();

    bool isReady() const { return ready_ != 0; }
    bool isStriking() const { return striking_ != 0; }
    int getFighter() const { return fighter_; }
    int getRole() const { return role_; }
    const char* getFighterName() const { return name_; }
    int64_t getAttack() const { return attack_; }
    double getStrikeInterval() const { return strikeInterval_; }
    double getStrikeTimer() const { return strikeTimer_; }

private:
    void buildFighterAnimations();
    void buildShadowAnimation();
    // strike: the kept strike action of that animation, built when first needed.
    void playStrike(engine::Animate* animation, engine::RefPtr<engine::Action>& strike);
    engine::RefPtr<engine::Action> strikeOf(engine::Animate* animation);
    void endStrike();
    void startWaitLoop();

    int fighter_ = kSamurai;
    int role_ = kFighterRole;
    engine::RefPtr<engine::Animate> waitAnimation_;
    engine::RefPtr<engine::Action> waitLoop_;
    engine::RefPtr<engine::Animate> strikeAnimation_;
    engine::RefPtr<engine::Animate> specialAnimation_;
    // The strike and the special move: animation, nudge and end, run again each time.
    engine::RefPtr<engine::Action> strikeAction_;
    engine::RefPtr<engine::Action> specialAction_;
    int striking_ = 0;
    const char* name_ = "samurai";
    int ready_ = 0;
    double strikeTimer_ = 0;
    double strikeInterval_ = 0;
    int64_t attack_ = 0;  // beyond the int range at the helpers' top levels
    uint8_t critical_ = 0;
};
