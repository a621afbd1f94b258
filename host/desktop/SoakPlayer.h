// SoakPlayer: a player who does anything at all, drawn from its own seeded
// generator (the game's generator is the session's): taps on whatever
// button is on screen (tabs, skills, menus, notices, the purchase sandbox),
// taps and swipes on the field, the back key, typing, leaving the game and
// coming back, and the wall clock jumping forwards and backwards. Each move
// is followed by a random stretch of play.
#pragma once

#include <cstdint>
#include <random>

#include "host/desktop/SoakChecks.h"

namespace kk::desktop {

class GameSession;

class SoakPlayer {
public:
    explicit SoakPlayer(uint32_t seed) : random_(seed) {}
    // One move and the frames after it; payments are counted in seen.
    void playOneMove(GameSession& session, ValueWatch::Seen& seen);

private:
    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
    void tapSomeButton(GameSession& session, ValueWatch::Seen& seen);
    void swipe(GameSession& session, ValueWatch::Seen& seen);
    void leaveAndComeBack(GameSession& session);
    void jumpClock(GameSession& session);

    std::mt19937 random_;
};

}  // namespace kk::desktop
