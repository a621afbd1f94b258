// The SDL events every host shares, the phone's above all: the app's
// lifecycle, fingers through the letterbox, the back key. Fed to the input
// layer directly, and pushed into a real run of the desktop host, whose loop
// is the phone's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SdlHostEvents.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/DesktopHost.h"
#include "tests/host/SdlEvents.h"

namespace engine {
namespace {

using namespace sdlevents;

class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        launched = true;
        if (onLaunch) onLaunch();
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }
    void applicationShouldSaveState() override { log.push_back("save"); }
    std::function<void()> onLaunch;
    std::vector<std::string> log;
    bool launched = false;
};

// A scene that notes every touch and key it is sent.
struct Listening {
    struct Seen {
        char what;
        Vec2 at;
    };
    std::vector<Seen> touches;
    std::vector<KeyCode> keys;
    RefPtr<Scene> scene = Scene::create();

    Listening() {
        TouchCallbacks callbacks;
        callbacks.began = [this](Touch* t) {
            touches.push_back({'b', t->getLocation()});
            return true;
        };
        callbacks.moved = [this](Touch* t) { touches.push_back({'m', t->getLocation()}); };
        callbacks.ended = [this](Touch* t) { touches.push_back({'e', t->getLocation()}); };
        callbacks.cancelled = [this](Touch*) { touches.push_back({'c', {}}); };
        EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.addTouchListener(callbacks, scene.get(), true);
        events.addKeyListener([this](KeyCode key) { keys.push_back(key); }, scene.get());
        scene->markHasListeners();
    }
};

class SdlHostEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->runWithScene(listening_.scene);
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override { Director::destroyInstance(); }

    Listening listening_;
    CountingApp app_;
};

TEST_F(SdlHostEventsTest, TheAppsLifecycleReachesTheDelegateOnceEach) {
    struct Case {
        std::vector<Uint32> events;
        std::vector<std::string> delegate;
        bool quits;
    } cases[] = {
        // The phone reports both halves of leaving and of coming back.
        {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND,
          SDL_APP_DIDENTERFOREGROUND},
         {"background", "foreground"},
         false},
        {{SDL_APP_DIDENTERFOREGROUND}, {}, false},  // never away: nothing to resume
        {{SDL_APP_LOWMEMORY}, {"save"}, false},
        // The system ends the app: the run ends, and the host saves as at any end.
        {{SDL_APP_TERMINATING}, {}, true},
        {{SDL_APP_DIDENTERBACKGROUND, SDL_APP_TERMINATING}, {"background"}, true},
        {{SDL_QUIT}, {}, true},
    };
    for (const Case& c : cases) {
        app_.log.clear();
        SdlHostEvents events(app_);
        bool quit = false;
        for (Uint32 type : c.events)
            quit = events.handle(plain(type)) == SdlHostEvents::Outcome::Quit || quit;
        EXPECT_EQ(app_.log, c.delegate) << c.events.front();
        EXPECT_EQ(quit, c.quits) << c.events.front();
    }
}

TEST_F(SdlHostEventsTest, TheFirstFingerIsTheTouchAndOthersAreIgnored) {
    SdlHostEvents events(app_);
    events.handle(finger(SDL_FINGERDOWN, 0.25f, 0.5f, 7));
    events.handle(finger(SDL_FINGERDOWN, 0.75f, 0.5f, 8));  // a second finger
    events.handle(finger(SDL_FINGERMOTION, 0.9f, 0.9f, 8));
    events.handle(finger(SDL_FINGERUP, 0.75f, 0.5f, 8));
    events.handle(finger(SDL_FINGERMOTION, 0.5f, 0.25f, 7));
    events.handle(finger(SDL_FINGERUP, 0.5f, 0.25f, 7));
    const auto& seen = listening_.touches;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].what, 'b');
    EXPECT_EQ(seen[0].at, Vec2(160, 568));
    EXPECT_EQ(seen[1].what, 'm');
    EXPECT_EQ(seen[1].at, Vec2(320, 852));  // y up from the bottom: 1136 - 284
    EXPECT_EQ(seen[2].what, 'e');
    EXPECT_FALSE(events.touching());
    // Leaving with a finger down cancels it.
    events.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 9));
    events.handle(plain(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_EQ(listening_.touches.back().what, 'c');
    EXPECT_FALSE(events.touching());
}

// The phone's screen is rarely 9:16: the game shows whole with bars, and a
// finger is mapped through them. Here a window twice as wide as tall as the
// game needs: bars of 320 pixels left and right.
TEST_F(SdlHostEventsTest, FingersGoThroughTheLetterboxAndTheBarsTouchNothing) {
    SDL_Window* window = SDL_CreateWindow("letterbox", 0, 0, 1280, 1136, SDL_WINDOW_HIDDEN);
    if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, 640, 1136);
    struct Case {
        float x, y;
        bool reaches;
        Vec2 at;
    } cases[] = {
        {0.5f, 0.5f, true, {320, 568}},   {0.25f, 1.0f / 1136, true, {0, 1135}},
        {0.1f, 0.5f, false, {}},          {0.9f, 0.5f, false, {}},
        {0.7499f, 0.5f, true, {639, 568}},
    };
    for (const Case& c : cases) {
        listening_.touches.clear();
        SdlHostEvents events(app_, renderer);
        events.handle(finger(SDL_FINGERDOWN, c.x, c.y));
        EXPECT_EQ(events.touching(), c.reaches) << c.x;
        events.handle(finger(SDL_FINGERUP, 0.5f, 0.5f));
        ASSERT_EQ(listening_.touches.size(), c.reaches ? 2u : 0u) << c.x;
        if (c.reaches) {
            EXPECT_NEAR(listening_.touches[0].at.x, c.at.x, 1.0f) << c.x;
            EXPECT_NEAR(listening_.touches[0].at.y, c.at.y, 1.0f) << c.x;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

TEST_F(SdlHostEventsTest, ThePhonesBackKeyIsTheBackKey) {
    SdlHostEvents events(app_);
    events.handle(key(SDL_KEYDOWN, SDLK_AC_BACK));
    events.handle(key(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_EQ(listening_.keys, std::vector<KeyCode>{KeyCode::Back});
}

// The same events pushed into a real run of the host, in a window (SDL's
// dummy video driver in the tests): the loop the phone runs takes them.
TEST(SdlHostLoopRun, PushedPhoneEventsReachTheGameThroughTheHostsLoop) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kk_loop_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    FileUtils::resetInstance();
    std::string error;
    auto options = kk::desktop::DesktopOptions::parse(
        {"--frames", "40", "--data-dir", (folder / "data").string()}, error);
    ASSERT_TRUE(options) << error;
    CountingApp app;
    std::unique_ptr<Listening> listening;
    app.onLaunch = [&] {
        listening = std::make_unique<Listening>();
        Director::getInstance()->runWithScene(listening->scene);
    };
    kk::desktop::DesktopHost host(*options);
    // The events and the step before which each is pushed; each arrives
    // before the next step, as the phone's would.
    const std::map<int, SDL_Event> pushed = {
        {5, plain(SDL_APP_WILLENTERBACKGROUND)},   {6, plain(SDL_APP_DIDENTERBACKGROUND)},
        {10, plain(SDL_APP_DIDENTERFOREGROUND)},   {12, finger(SDL_FINGERDOWN, 0.5f, 0.5f)},
        {13, finger(SDL_FINGERUP, 0.5f, 0.5f)},    {15, key(SDL_KEYUP, SDLK_AC_BACK)},
        {17, plain(SDL_APP_LOWMEMORY)},            {20, plain(SDL_APP_TERMINATING)},
    };
    int step = 0;
    host.setFrameHook([&step, &pushed](float) {
        if (auto found = pushed.find(step++); found != pushed.end()) {
            SDL_Event event = found->second;
            SDL_PushEvent(&event);
        }
    });
    const int code = host.run(app);
    if (!app.launched) GTEST_SKIP() << "no window could be opened here";
    EXPECT_EQ(code, 0);
    // Terminating ends the run long before its 40 frames, saved as on leaving.
    EXPECT_LT(step, 30);
    EXPECT_EQ(app.log, (std::vector<std::string>{"background", "foreground", "save",
                                                 "background"}));
    ASSERT_TRUE(listening);
    ASSERT_EQ(listening->touches.size(), 2u);
    EXPECT_EQ(listening->touches[0].what, 'b');
    EXPECT_NEAR(listening->touches[0].at.x, 320, 1);
    EXPECT_NEAR(listening->touches[0].at.y, 568, 1);
    EXPECT_EQ(listening->keys, std::vector<KeyCode>{KeyCode::Back});
    listening.reset();
    Director::destroyInstance();
    FileUtils::resetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace engine
