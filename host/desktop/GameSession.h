// GameSession: one run of the game, stepped frame by frame the same way
// whoever drives it: the window, a headless or simulated run, a replay, or
// code (a bot, a soak run). It seeds the random generator, owns the wall
// clock the game reads, counts the frames, feeds inputs in through the
// engine's own input feed and the app's background and foreground calls,
// and, when recording, keeps all of it as a replay.
//
// A session driven by code, recorded so that a failure can be saved as a
// replay and played again with `kubikatana --replay FILE`:
//
//   DesktopOptions options;                 // or parsed from a command line
//   options.simulate = true;                // nothing drawn, as fast as can be
//   options.dataDir = folder;               // where the saved game lives
//   DesktopHost host(options);              // a script's session is always recorded
//   host.setFrameHook(DesktopServices::advance);
//   host.setScript([](GameSession& session) {
//       session.step(60);                   // one second of play
//       session.tap({320, 600});            // down, one frame, up
//       session.suspend();                  // the player leaves ...
//       session.advanceClock(3600);         // ... for an hour
//       session.resume();
//       session.step(600);
//       if (somethingWentWrong())
//           session.saveReplay("failure.replay", error);
//   });
//   AppDelegate app;
//   host.run(app);                          // launches, runs the script, saves, shuts down
//
// Inputs given between two steps arrive before the next step, exactly as a
// replay delivers them. The clock reads whole UNIX seconds: a simulated one
// moves one second every 60 frames, a live one follows the system clock,
// and setClock/advanceClock jump it (recorded as such).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "host/desktop/ReplayFile.h"
#include "host/desktop/SessionRecorder.h"
#include "host/desktop/SessionReplay.h"

namespace kk::desktop {

class GameSession {
public:
    struct Setup {
        // Restarts the random generator (a recorded session always has one);
        // none leaves it as it is.
        std::optional<uint32_t> seed;
        int64_t clockStart = 0;
        // The clock moves one second every this many frames; 0: it stays
        // where it is set, or follows the system clock (followSystemClock).
        int clockFramesPerSecond = 0;
        bool followSystemClock = false;
        // Keep a replay of the session, recorded by this build.
        bool record = false;
        std::string build;
        // Once before each step with the step's seconds (the host services' time).
        std::function<void(float)> beforeStep;
        // Once after each step (a headless run draws its frame here).
        std::function<void()> afterStep;
    };

    // Seeds the generator and installs the session's clock for the process.
    GameSession(engine::Application& app, Setup setup);
    // Puts the system clock back.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Plays this replay's inputs as their frames come (before launch).
    void play(Replay replay);
    // Launches the app (the store's state at this moment starts a recording);
    // false when the launch failed.
    bool launch();
    // Runs `frames` frames of the Director's interval, each after the inputs
    // due before it.
    void step(int64_t frames = 1);
    // The frames stepped so far.
    int64_t frame() const { return frame_; }
    // Ends the session: the inputs still due are fed, recording stops, the
    // app hears that it closes and goes to the background unless it is there
    // (it saves as when a window closes). Steps after this are not allowed.
    void end();

    // --- inputs (design coordinates, as a finger on the phone) ---
    void touchDown(engine::Vec2 at, int id = 0);
    void touchMove(engine::Vec2 at, int id = 0);
    void touchUp(engine::Vec2 at, int id = 0);
    void touchCancel(engine::Vec2 at, int id = 0);
    // Down, one step, up at the same point.
    void tap(engine::Vec2 at, int id = 0);
    void releaseKey(engine::KeyCode key);
    void typeText(std::string_view utf8);
    void pressEditKey(engine::EditKey key);
    // The app to the background and back (nothing when it is there already).
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }

    // --- the wall clock ---
    int64_t clockNow() const { return clock_->unixSeconds(); }
    void setClock(int64_t unixSeconds);
    void advanceClock(int64_t seconds) { setClock(clockNow() + seconds); }
    // Sets the clock to the system clock's reading (a live session).
    void followSystemClock();

    // The app as a host's input sees it: its background and foreground calls
    // go through the session (and into the recording).
    engine::Application& app() { return hostSide_; }

    // --- the recording ---
    bool recording() const { return recorder_ != nullptr; }
    // The replay so far, ended at the current frame (empty when not recording).
    std::optional<Replay> replay() const;
    bool saveReplay(const std::string& path, std::string& error) const;
    // The replay being played, if any, and whether it has run to its end.
    const SessionReplay* playing() const { return playing_.get(); }
    bool replayFinished() const { return playing_ && playing_->finished(frame_); }

private:
    class HostSide : public engine::Application {
    public:
        explicit HostSide(GameSession& session) : session_(session) {}
        bool applicationDidFinishLaunching() override { return session_.launch(); }
        void applicationDidEnterBackground() override { session_.suspend(); }
        void applicationWillEnterForeground() override { session_.resume(); }
        // Saving changes nothing a replay must repeat: the run's end saves again.
        void applicationShouldSaveState() override { session_.app_.applicationShouldSaveState(); }

    private:
        GameSession& session_;
    };

    void record(ReplayInput::Kind kind, int64_t seconds = 0);
    void feedDue();

    engine::Application& app_;
    Setup setup_;
    HostSide hostSide_{*this};
    std::shared_ptr<engine::ManualClock> clock_;
    int64_t clockBase_ = 0;
    int64_t clockBaseFrame_ = 0;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<SessionReplay> playing_;
    int64_t frame_ = 0;
    bool launched_ = false;
    bool ended_ = false;
    bool suspended_ = false;
};

}  // namespace kk::desktop
