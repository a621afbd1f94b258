// Sound effects as the game sees them: ids, the values that reach the
// device, volume and pausing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RecordingAudioDevice.h"
#include "SoundFolder.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using testutil::RecordingAudioDevice;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Until a test calls useRecorder, the engine runs on the device it starts with. Members are
// destroyed in reverse order, so the sound folder outlives the engine that plays from it.
class Effects : public ::testing::Test {
protected:
    void useRecorder() {
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // engine owns the device, so recorder is good only while that device stays installed.
        auto owned = std::make_unique<RecordingAudioDevice>();
        recorder = owned.get();
        audio.setDevice(std::move(owned));
    }

    testutil::SoundFolder sounds;
    AudioEngine audio;
    RecordingAudioDevice* recorder = nullptr;
};

// A failed play uses up no number: the five calls give 1, none, none, 2, 3. Both a missing file
// and an empty name count as failures.
TEST_F(Effects, EachPlayGetsAFreshIdAndFailuresGetNone) {
    const int first = audio.playEffect("beep.wav");
    const int missing = audio.playEffect("no-such-sound.mp3");
    const int empty = audio.playEffect("");
    const int second = audio.playEffect("beep.wav", true);
    const int third = audio.playEffect("beep.wav");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(missing, AudioEngine::kNoEffect);
    EXPECT_EQ(empty, AudioEngine::kNoEffect);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    EXPECT_FALSE(audio.preloadEffect("no-such-sound.mp3"));
    EXPECT_TRUE(audio.preloadEffect("beep.wav"));
}

// The ids tried are the "no effect" value, a negative one and one never handed out. Then the loop
// is stopped twice and resumed; the recorder's empty map shows that a late resume does not bring
// it back.
TEST_F(Effects, UnknownAndFinishedIdsAreHarmless) {
    useRecorder();
    const int looping = audio.playEffect("beep.wav", true);
    for (int id : {AudioEngine::kNoEffect, -1, 999}) {
        audio.stopEffect(id);
        audio.pauseEffect(id);
        audio.resumeEffect(id);
    }
    audio.stopEffect(looping);
    audio.stopEffect(looping);
    audio.resumeEffect(looping);
    EXPECT_TRUE(recorder->effects.empty());
}

// The first three values are what the game asks for. The last three are what the device must
// receive, with the gain already multiplied by the 0.5 effects volume set in the test.
struct EffectParameters {
    float pitch, pan, gain;
    float devicePitch, devicePan, deviceGain;
};

class EffectParametersReachTheDevice : public Effects,
                                       public ::testing::WithParamInterface<EffectParameters> {};

TEST_P(EffectParametersReachTheDevice, CheckedAndScaledByTheEffectsVolume) {
    const EffectParameters& p = GetParam();
    useRecorder();
    audio.setEffectsVolume(0.5f);
    const int id = audio.playEffect("beep.wav", false, p.pitch, p.pan, p.gain);
    // This has to be an assertion that ends the test: the map's operator[] below would otherwise
    // insert a blank effect and compare against that.
    ASSERT_EQ(recorder->effects.count(id), 1u);
    const auto& effect = recorder->effects[id];
    EXPECT_EQ(effect.path, sounds.path("beep.wav"));
    EXPECT_FLOAT_EQ(effect.pitch, p.devicePitch);
    EXPECT_FLOAT_EQ(effect.pan, p.devicePan);
    EXPECT_FLOAT_EQ(effect.gain, p.deviceGain);
}

// Pitch is held to 0.5..2, pan to -1..1 and gain to 0..1, and the volume is applied after the
// clamp: a gain of 2 becomes 1, then 0.5. NaN fails every ordered comparison, so it needs its own
// result: pitch 1, pan 0, gain 0.
INSTANTIATE_TEST_SUITE_P(Values, EffectParametersReachTheDevice,
                         ::testing::Values(EffectParameters{1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.5f},
                                           EffectParameters{1.5f, -0.25f, 0.5f, 1.5f, -0.25f,
                                                            0.25f},
                                           EffectParameters{3.0f, -2.0f, 2.0f, 2.0f, -1.0f, 0.5f},
                                           EffectParameters{0.1f, 2.0f, -1.0f, 0.5f, 1.0f, 0.0f},
                                           EffectParameters{-1.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.5f},
                                           EffectParameters{kNaN, kNaN, kNaN, 1.0f, 0.0f, 0.0f}));

// Each effect's own gain must outlive the volume change: 0.8 at volume 0.5 sounds at 0.4, and back
// at volume 1 it is 0.8 again. Scaling the last device gain by the new volume would leave it at
// 0.4.
TEST_F(Effects, EffectsVolumeRescalesWhatIsSounding) {
    useRecorder();
    const int quiet = audio.playEffect("beep.wav", true, 1.0f, 0.0f, 0.8f);
    const int loud = audio.playEffect("beep.wav", true, 1.0f, 0.0f, 1.0f);
    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(recorder->effects[quiet].gain, 0.4f);
    EXPECT_FLOAT_EQ(recorder->effects[loud].gain, 0.5f);
    audio.setEffectsVolume(1.0f);
    EXPECT_FLOAT_EQ(recorder->effects[quiet].gain, 0.8f);
}

// The order matters: one effect is paused by its id before pauseAll, so resumeAll must leave it
// paused until the game resumes that id itself.
TEST_F(Effects, ResumeAllResumesOnlyWhatPauseAllPaused) {
    useRecorder();
    const int running = audio.playEffect("beep.wav", true);
    const int pausedByGame = audio.playEffect("beep.wav", true);
    audio.pauseEffect(pausedByGame);
    audio.pauseAll();
    EXPECT_TRUE(recorder->effects[running].paused);
    audio.resumeAll();
    EXPECT_FALSE(recorder->effects[running].paused);
    EXPECT_TRUE(recorder->effects[pausedByGame].paused);
    audio.resumeEffect(pausedByGame);
    EXPECT_FALSE(recorder->effects[pausedByGame].paused);
}

TEST_F(Effects, PauseAndResumeAllEffects) {
    useRecorder();
    const int a = audio.playEffect("beep.wav", true);
    const int b = audio.playEffect("beep.wav");
    audio.pauseAllEffects();
    EXPECT_TRUE(recorder->effects[a].paused);
    EXPECT_TRUE(recorder->effects[b].paused);
    audio.resumeAllEffects();
    EXPECT_FALSE(recorder->effects[a].paused);
    EXPECT_FALSE(recorder->effects[b].paused);
    audio.stopAllEffects();
    EXPECT_TRUE(recorder->effects.empty());
}

// No recorder here, so the engine's starting device answers. It has to keep count of loops
// although nothing is heard: a loop stays active through pauseAll and resumeAll and ends only with
// stopEffect.
TEST_F(Effects, SilentDeviceStopsLoopsOnlyWhenAsked) {
    const int looping = audio.playEffect("beep.wav", true);
    audio.playEffect("beep.wav");
    EXPECT_TRUE(audio.device().isEffectActive(looping));
    audio.pauseAll();
    audio.resumeAll();
    EXPECT_TRUE(audio.device().isEffectActive(looping));
    audio.stopEffect(looping);
    EXPECT_FALSE(audio.device().isEffectActive(looping));
}

}  // namespace
