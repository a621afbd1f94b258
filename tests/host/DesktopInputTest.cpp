// The window's events as the game sees them: one finger, the back key, the
// app going away and coming back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "host/desktop/DesktopInput.h"
#include "tests/host/SdlEvents.h"

namespace kk::desktop {
namespace {

using namespace engine;
using namespace sdlevents;

// Does nothing but count the calls for leaving and coming back, so a doubled call shows up as 2.
class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0, foreground = 0;
};

// Records what comes out of the engine's dispatcher, so the tests cover the way from an SDL event
// through DesktopInput to a listener on the scene.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        TouchCallbacks callbacks;
        callbacks.began = [this](Touch* t) {
            log_.push_back({'b', t->getId(), t->getLocation()});
            // Returning true claims the touch; the moved, ended and cancelled calls follow for a
            // claimed touch.
            return true;
        };
        callbacks.moved = [this](Touch* t) { log_.push_back({'m', t->getId(), t->getLocation()}); };
        callbacks.ended = [this](Touch* t) { log_.push_back({'e', t->getId(), t->getLocation()}); };
        callbacks.cancelled = [this](Touch* t) {
            log_.push_back({'c', t->getId(), t->getLocation()});
        };
        EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.addTouchListener(callbacks, scene_.get(), true);
        events.addKeyListener([this](KeyCode key) { keys_.push_back(key); }, scene_.get());
        scene_->markHasListeners();
        Director::getInstance()->runWithScene(scene_);
        // One frame is run before any event is sent, so that the scene with the listeners is the
        // running one.
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override { Director::destroyInstance(); }

    // One touch call: its kind as the first letter of began, moved, ended or cancelled, the
    // finger's id and the place.
    struct Seen {
        char what;
        int id;
        Vec2 at;
    };
    RefPtr<Scene> scene_;
    std::vector<Seen> log_;
    std::vector<KeyCode> keys_;
    CountingApp app_;
};

// Seven events go in and three calls come out: press, drag and release of the left button. Motion
// without the button and the right button must add nothing, even in the middle of a drag.
TEST_F(DesktopInputTest, TheLeftButtonIsOneFingerInDesignCoordinates) {
    DesktopInput input(app_);
    input.handle(mouseMotion(5, 5));  // no button: nothing
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 1036));
    input.handle(mouseMotion(110, 1000));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));  // ignored
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 120, 900));
    input.handle(mouseMotion(130, 800));  // released: nothing
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_EQ(log_[0].what, 'b');
    EXPECT_EQ(log_[0].at, Vec2(100, 100));  // y flipped: 1136 - 1036
    EXPECT_EQ(log_[1].what, 'm');
    // SDL counts y from the top and the game from the bottom: 1136 - 1000 = 136, and for the
    // release 1136 - 900 = 236.
    EXPECT_EQ(log_[1].at, Vec2(110, 136));
    EXPECT_EQ(log_[2].what, 'e');
    EXPECT_EQ(log_[2].at, Vec2(120, 236));
    for (const Seen& seen : log_) EXPECT_EQ(seen.id, 0);
}

TEST_F(DesktopInputTest, EscapeIsTheBackKeyAndClosingQuits) {
    DesktopInput input(app_);
    // The back key acts on the key's release, and the outcome is still Continue: leaving is up to
    // the game.
    EXPECT_EQ(input.handle(key(SDL_KEYUP, SDLK_ESCAPE)), DesktopInput::Outcome::Continue);
    input.handle(key(SDL_KEYUP, SDLK_a));
    // Comparing the whole list also shows that the letter key added nothing.
    EXPECT_EQ(keys_, std::vector<KeyCode>{KeyCode::Back});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.handle(quit), DesktopInput::Outcome::Quit);
    // Closing the window is a separate event from SDL_QUIT and has to give the same outcome.
    EXPECT_EQ(input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)), DesktopInput::Outcome::Quit);
}

// Minimizing a window can bring both a lost focus and a minimized event, and coming back brings a
// pair as well. Each pair must count as one change, so the app is not told twice.
TEST_F(DesktopInputTest, LeavingAndComingBackReachTheAppOnceEach) {
    DesktopInput input(app_);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(app_.background, 1);
    EXPECT_TRUE(input.inBackground());
    // The finger that was down when the app left is cancelled, not left hanging.
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[1].what, 'c');
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(app_.foreground, 1);
    EXPECT_FALSE(input.inBackground());
    // Gaining focus while already in front is no return, so the count stays at 1.
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(app_.foreground, 1);
}

// A window wider or taller than the game shows bars beside or above it; SDL
// hands their clicks over in design pixels outside 0..640 x 0..1136.
TEST_F(DesktopInputTest, APressInTheBarsAroundTheGameReachesNothing) {
    // The cases sit on both sides of each edge: 0 and 639 are inside across, 0 and 1135 down,
    // while -1, 640 and 1136 are already outside.
    struct Case {
        int x, y;
        bool reaches;
    } cases[] = {
        {-170, 500, false}, {-1, 500, false},   {640, 500, false}, {810, 500, false},
        {320, -1, false},   {320, 1136, false}, {-5, 1200, false}, {0, 0, true},
        {639, 1135, true},  {320, 568, true},
    };
    for (const Case& c : cases) {
        log_.clear();
        // A new input for each case, so no press is carried over from the one before.
        DesktopInput input(app_);
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        EXPECT_EQ(input.touching(), c.reaches) << c.x << ", " << c.y;
        // Its motion and release go with it, even when they come back inside.
        input.handle(mouseMotion(320, 568));
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, 320, 568));
        // A press that reaches the game gives began, moved and ended, which makes 3; a dropped one
        // gives nothing, though its motion and release lie inside.
        EXPECT_EQ(log_.size(), c.reaches ? 3u : 0u) << c.x << ", " << c.y;
        EXPECT_FALSE(input.touching());
    }
    // A press after a dropped one is a touch again.
    DesktopInput input(app_);
    // The same input object takes both presses here, which the loop above does not try: a dropped
    // press must leave nothing behind that blocks the next.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, -10, 500));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, -10, 500));
    log_.clear();
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].what, 'b');
}

}  // namespace
}  // namespace kk::desktop
