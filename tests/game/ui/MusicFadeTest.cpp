// The music fade as an action on a node: from the volume at its start to the
// target, pausing the music when it stops if asked, at its end or when
// removed early.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "game/ui/MusicFade.h"

namespace {

// Gives each test a fresh director, audio engine and file lookup, with a looping track at full
// volume, so a fade has something to act on.
class MusicFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::AudioEngine::resetInstance();
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setResourceRoot(KK_RESOURCE_ROOT);
        engine::FileUtils::instance().setSearchPaths({"res", "res/sound"});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // A main loop pass of zero seconds lets the director handle the new scene without any time
        // going by.
        step(0);
        audio().playBackgroundMusic("maintheme.mp3", true);
        // The expected volumes below are worked out from this start value of 1.
        audio().setBackgroundMusicVolume(1.0f);
        // A fatal failure in SetUp makes googletest skip the test body, so no fade is judged
        // against music that is not playing.
        ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AudioEngine::resetInstance();
        engine::FileUtils::resetInstance();
    }
    static engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
    static void step(float seconds) { engine::Director::getInstance()->mainLoop(seconds); }
    static bool musicPaused() { return audio().isBackgroundMusicPaused(); }

    engine::RefPtr<engine::Scene> scene;
};

struct FadeCase {
    const char* what;
    float target;
    bool pauseAtEnd;
    float stopAfter;  // seconds after which the fade is removed; < 0: runs out
    float volumeAtStop;
    bool pausedAtStop;
};

class MusicFadeCases : public MusicFadeTest, public ::testing::WithParamInterface<FadeCase> {};

// Runs a 0.5 s fade from volume 1 and stops it in one of two ways: taken off the node early, or
// left to run out. The same two checks at the end serve both.
TEST_P(MusicFadeCases, VolumeAndPauseWhenTheFadeStops) {
    const FadeCase& c = GetParam();
    engine::Action* fade = scene->runAction(MusicFade::create(0.5f, c.target, c.pauseAtEnd));
    step(0);  // the first step starts the fade at its beginning
    if (c.stopAfter >= 0) {
        step(c.stopAfter);
        // The music must still be playing just before the removal, so a pause seen afterwards can
        // come from the removal alone.
        EXPECT_FALSE(musicPaused());
        scene->stopAction(fade);
    } else {
        step(0.25f);
        // Halfway along a straight line from 1 to the target: for 0.25 that is 1 + 0.5 * (0.25 -
        // 1) = 0.625.
        EXPECT_NEAR(audio().getBackgroundMusicVolume(), 1.0f + 0.5f * (c.target - 1.0f), 1e-4);
        EXPECT_FALSE(musicPaused());
        // 0.25 + 0.3 = 0.55 s, a little past the end at 0.5 s, so rounding cannot leave the fade
        // unfinished.
        step(0.3f);
    }
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), c.volumeAtStop, 1e-4);
    EXPECT_EQ(musicPaused(), c.pausedAtStop);
}

// Tests are named by index because googletest allows no spaces or commas in a name, and the
// descriptions have both.
INSTANTIATE_TEST_SUITE_P(
    Fades, MusicFadeCases,
    ::testing::Values(FadeCase{"to silence, then paused", 0.0f, true, -1, 0.0f, true},
                      FadeCase{"to a quarter, left playing", 0.25f, false, -1, 0.25f, false},
                      FadeCase{"removed halfway, still paused", 0.0f, true, 0.25f, 0.5f, true},
                      FadeCase{"removed halfway, left playing", 0.0f, false, 0.25f, 0.5f, false}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::to_string(info.index); });

// The volume changes between making and running. Half of a 1 s fade from 0.4 gives 0.2; a fade
// that had kept the volume of its making would give 0.5. Running a clone checks that copying does
// not fix the start either.
TEST_F(MusicFadeTest, StartsFromTheVolumeOfItsStartNotOfItsMaking) {
    auto fade = MusicFade::create(1.0f, 0.0f, false);
    audio().setBackgroundMusicVolume(0.4f);
    scene->runAction(fade->clone());
    step(0);
    step(0.5f);
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 0.2f, 1e-4);
}

}  // namespace
