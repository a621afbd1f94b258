/*
 * Makes the random input of a soak run, one move at a time. A roll chooses between tapping,
 * swiping, leaving the app, shifting the clock, the back key and typing, and then the session is
 * stepped forward. Taps and swipes that would pay for a pack are counted in seen, which the caller
 * passes to its checks after the move.
 */
#include "host/desktop/SoakPlayer.h"

#include <string>

#include "engine/core/Director.h"
#include "host/desktop/GameSession.h"
#include "host/desktop/SoakButtons.h"

namespace kk::desktop {

namespace {

constexpr int kDay = 24 * 3600;
const engine::Size kDesign = engine::Director::kDesignSize;

}  // namespace

// The closing step runs at least one frame whichever branch was taken, even none, so a caller
// looping on the frame count gets ahead.
void SoakPlayer::playOneMove(GameSession& session, ValueWatch::Seen& seen) {
    // The bands are read in order. A roll of 86 that misses the back key falls through to typing,
    // and 90 and above just lets time pass.
    const int roll = below(100);
    if (roll < 50) {
        tapSomeButton(session, seen);
    } else if (roll < 72) {
        const engine::Vec2 at{float(below(int(kDesign.width))), float(150 + below(800))};
        // Asked before the tap, while the thing about to be touched is still on the screen.
        if (SoakButtons::paysForPack(at)) ++seen.packPayments;
        session.tap(at);
    } else if (roll < 78) {
        swipe(session, seen);
    } else if (roll < 82) {
        leaveAndComeBack(session);
    } else if (roll < 86) {
        jumpClock(session);
    } else if (roll < 87 && below(4) == 0) {
        // The back key on the field saves and quits: a life's ordinary end.
        session.releaseKey(engine::KeyCode::Back);
    } else if (roll < 90) {
        session.typeText(std::to_string(below(1'000'000)));
        session.pressEditKey(below(2) ? engine::EditKey::Enter : engine::EditKey::Backspace);
    }
    // Mostly a moment, now and then a long look at the field.
    session.step(below(10) == 0 ? 1 + below(3600) : 1 + below(180));
}

void SoakPlayer::tapSomeButton(GameSession& session, ValueWatch::Seen& seen) {
    const std::vector<OnScreenButton> buttons = SoakButtons::findInRunningScene();
    if (buttons.empty()) return;
    const OnScreenButton& button = buttons[size_t(below(int(buttons.size())))];
    if (SoakButtons::paysForPack(button.centre)) ++seen.packPayments;
    session.tap(button.centre);
}

void SoakPlayer::swipe(GameSession& session, ValueWatch::Seen& seen) {
    engine::Vec2 at{float(below(int(kDesign.width))), float(150 + below(800))};
    // The drift per frame, up to 20 across and 40 along: a step of (20, -40) ends (160, -320) from
    // the start after eight moves.
    const engine::Vec2 step{float(below(41) - 20), float(below(81) - 40)};
    session.touchDown(at);
    for (int i = 0; i < 8; ++i) {
        session.step();
        at = at + step;
        session.touchMove(at);
    }
    session.step();
    // Judged at the point of release, not where the finger went down.
    if (SoakButtons::paysForPack(at)) ++seen.packPayments;
    session.touchUp(at);
}

void SoakPlayer::leaveAndComeBack(GameSession& session) {
    session.suspend();
    session.step(below(30));
    // In seconds, applied while suspended so that the game meets the lost time on resume.
    if (below(3) != 0) session.advanceClock(below(2) ? below(3600) : below(3 * kDay));
    session.resume();
}

void SoakPlayer::jumpClock(GameSession& session) {
    // The clock may go backwards as well, by as much as it can go forwards.
    const bool back = below(3) == 0;
    const int by = below(4) == 0 ? below(2 * kDay) : 1 + below(600);
    session.advanceClock(back ? -by : by);
}

}  // namespace kk::desktop
