// A session's recording and its replay on a small probe app that writes down
// what reaches it, each with the frame and the clock it saw: the window's
// inputs through DesktopInput are kept as the game received them, and a
// replay hands the same inputs, clock and random draws to the same frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "host/desktop/DesktopInput.h"
#include "host/desktop/GameSession.h"
#include "tests/host/SdlEvents.h"

namespace kk::desktop {
namespace {

using engine::Director;

// Writes down every frame's clock and random draw and every input, in order.
class ProbeApp : public engine::Application {
public:
    class Probe : public engine::Node {
    public:
        explicit Probe(ProbeApp& app) : app_(app) {}
        void update(float) override {
            ++app_.frames;
            app_.note("frame " + std::to_string(app_.frames) + " clock " +
                      std::to_string(engine::Clock::now()) + " draw " +
                      std::to_string(engine::Random::below(1000)));
        }

    private:
        ProbeApp& app_;
    };

    bool applicationDidFinishLaunching() override {
        auto scene = engine::Scene::create();
        engine::RefPtr<Probe> probe(new Probe(*this));
        probe->scheduleUpdate();
        scene->addChild(probe);
        auto touch = [this](const char* what) {
            return [this, what](engine::Touch* t) {
                note(std::string(what) + " " + std::to_string(t->getLocation().x) + "," +
                     std::to_string(t->getLocation().y));
            };
        };
        engine::TouchCallbacks callbacks;
        callbacks.began = [touch](engine::Touch* t) {
            touch("down")(t);
            return true;
        };
        callbacks.moved = touch("move");
        callbacks.ended = touch("up");
        callbacks.cancelled = touch("cancel");
        engine::EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.addTouchListener(callbacks, scene.get(), true);
        events.addKeyListener([this](engine::KeyCode) { note("back"); }, scene.get());
        scene->markHasListeners();
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        note("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        note("foreground");
        Director::getInstance()->startAnimation();
    }
    void note(const std::string& what) {
        log.push_back(what + " (clock " + std::to_string(engine::Clock::now()) + ")");
    }

    std::vector<std::string> log;
    int frames = 0;
};

GameSession::Setup recordingSetup(int framesPerSecond) {
    GameSession::Setup setup;
    setup.seed = 31;
    setup.clockStart = 1'700'000'000;
    setup.clockFramesPerSecond = framesPerSecond;
    setup.record = true;
    setup.build = "probe";
    return setup;
}

class SessionRecordingTest : public ::testing::Test {
protected:
    void SetUp() override { Director::destroyInstance(); }
    void TearDown() override { Director::destroyInstance(); }

    // Plays the replay into a fresh probe and returns what the probe saw.
    static std::vector<std::string> replayed(const Replay& replay) {
        Director::destroyInstance();
        ProbeApp app;
        GameSession::Setup setup;
        setup.seed = replay.seed;
        setup.clockStart = replay.clockStart;
        setup.clockFramesPerSecond = replay.clockFramesPerSecond;
        GameSession session(app, setup);
        session.play(replay);
        EXPECT_TRUE(session.launch());
        while (session.frame() < replay.frames) session.step();
        session.end();
        EXPECT_TRUE(session.replayFinished());
        return app.log;
    }
};

TEST_F(SessionRecordingTest, TheWindowsInputsAreKeptAsTheGameReceivedThem) {
    ProbeApp app;
    GameSession session(app, recordingSetup(0));
    ASSERT_TRUE(session.launch());
    DesktopInput input(session.app());
    session.step(3);
    input.handle(sdlevents::mouse(SDL_MOUSEBUTTONDOWN, 100, 136));  // design (100, 1000)
    input.handle(sdlevents::mouse(SDL_MOUSEMOTION, 110, 140));
    session.step();
    input.handle(sdlevents::mouse(SDL_MOUSEBUTTONUP, 120, 150));
    input.handle(sdlevents::mouse(SDL_MOUSEBUTTONDOWN, 700, 10));  // beside the picture: no finger
    input.handle(sdlevents::key(SDL_KEYUP, SDLK_ESCAPE));
    input.handle(sdlevents::mouse(SDL_MOUSEBUTTONDOWN, 5, 6));
    input.handle(sdlevents::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // lifts the finger, leaves
    input.handle(sdlevents::windowEvent(SDL_WINDOWEVENT_MINIMIZED));   // already away
    session.setClock(1'700'000'100);
    session.step(2);
    input.handle(sdlevents::windowEvent(SDL_WINDOWEVENT_RESTORED));
    session.step();
    session.end();

    using Kind = ReplayInput::Kind;
    const std::vector<ReplayInput> expected = {
        {.frame = 3, .kind = Kind::TouchDown, .at = {100, 1000}},
        {.frame = 3, .kind = Kind::TouchMove, .at = {110, 996}},
        {.frame = 4, .kind = Kind::TouchUp, .at = {120, 986}},
        {.frame = 4, .kind = Kind::Key, .code = int(engine::KeyCode::Back)},
        {.frame = 4, .kind = Kind::TouchDown, .at = {5, 1130}},
        {.frame = 4, .kind = Kind::TouchCancel, .at = {0, 0}},
        {.frame = 4, .kind = Kind::Suspend},
        {.frame = 4, .kind = Kind::Clock, .seconds = 1'700'000'100},
        {.frame = 6, .kind = Kind::Resume},
    };
    const Replay replay = *session.replay();
    EXPECT_EQ(replay.inputs, expected);
    EXPECT_EQ(replay.frames, 7);
    EXPECT_EQ(replay.seed, 31u);
    EXPECT_EQ(replay.build, "probe");
    EXPECT_EQ(replayed(replay), app.log);
}

TEST_F(SessionRecordingTest, AReplayGivesEveryFrameItsInputsClockAndDraws) {
    for (int framesPerSecond : {0, 60}) {
        SCOPED_TRACE(framesPerSecond);
        Director::destroyInstance();
        ProbeApp app;
        GameSession session(app, recordingSetup(framesPerSecond));
        ASSERT_TRUE(session.launch());
        session.step(70);
        session.tap({320, 568});
        session.touchDown({10.5f, 20.25f}, 1);
        session.touchMove({11.5f, 21.25f}, 1);
        session.releaseKey(engine::KeyCode::Back);
        session.step(2);
        session.touchUp({12.5f, 22.25f}, 1);
        session.suspend();
        session.advanceClock(3600);
        session.step(5);
        session.resume();
        session.step(65);
        session.end();
        // The clock moved with the frames only when it was told to.
        const int64_t expectedClock = 1'700'000'000 + 3600 + (framesPerSecond ? 2 : 0);
        EXPECT_EQ(session.clockNow(), expectedClock);
        EXPECT_EQ(app.log.back(), "background (clock " + std::to_string(expectedClock) + ")");
        EXPECT_EQ(replayed(*session.replay()), app.log);
    }
}

}  // namespace
}  // namespace kk::desktop
