// Background music as the game sees it, over the silent device and over a
// recording one that shows the sound follows the same state.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RecordingAudioDevice.h"
#include "SoundFolder.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using testutil::RecordingAudioDevice;

// Steps a case can string together. All but TrackEnds are calls the game makes on the engine;
// TrackEnds happens on the device's side, without the engine being told by a call.
enum class Op { Play, PlayOther, PlayMissing, Stop, Pause, Resume, PauseAll, ResumeAll, TrackEnds };

// The two flags are the state expected after the last step. Both false means no music at all, and
// no case expects both true.
struct MusicCase {
    const char* name;
    std::vector<Op> ops;
    bool playing;
    bool paused;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the raw bytes, so it must stay in the same namespace as MusicCase.
void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class MusicState : public ::testing::TestWithParam<MusicCase> {
protected:
    // The recorder may be null, which is how the silent-device test calls it; TrackEnds then does
    // nothing. Play starts a loop, while PlayOther leaves the loop argument out and so plays its
    // track once.
    static void apply(AudioEngine& audio, RecordingAudioDevice* recorder, Op op) {
        switch (op) {
            case Op::Play:
                audio.playBackgroundMusic("tone.wav", true);
                break;
            case Op::PlayOther:
                audio.playBackgroundMusic("beep.wav");
                break;
            case Op::PlayMissing:
                audio.playBackgroundMusic("no-such-track.mp3", true);
                break;
            case Op::Stop:
                audio.stopBackgroundMusic();
                break;
            case Op::Pause:
                audio.pauseBackgroundMusic();
                break;
            case Op::Resume:
                audio.resumeBackgroundMusic();
                break;
            case Op::PauseAll:
                audio.pauseAll();
                break;
            case Op::ResumeAll:
                audio.resumeAll();
                break;
            case Op::TrackEnds:
                if (recorder) recorder->endTrack();
                break;
        }
    }

    // Kept in the fixture so that both this suite and the one derived from it can run the same
    // checks.
    void expectOverRecorder(const MusicCase& c);

    testutil::SoundFolder sounds;
};

TEST_P(MusicState, OverTheSilentDevice) {
    const MusicCase& c = GetParam();
    AudioEngine audio;
    for (Op op : c.ops) apply(audio, nullptr, op);
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing);
    EXPECT_EQ(audio.isBackgroundMusicPaused(), c.paused);
}

// Runs the steps on a fresh engine, then checks the result twice: as the game sees it through the
// engine, and as the device was left. A change that updates only the engine's flags, or only the
// sound, fails one of the two pairs.
void MusicState::expectOverRecorder(const MusicCase& c) {
    AudioEngine audio;
    auto owned = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice* recorder = owned.get();
    audio.setDevice(std::move(owned));
    for (Op op : c.ops) apply(audio, recorder, op);
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing);
    EXPECT_EQ(audio.isBackgroundMusicPaused(), c.paused);
    EXPECT_EQ(recorder->musicActive && !recorder->musicPaused, c.playing);
    EXPECT_EQ(recorder->musicActive && recorder->musicPaused, c.paused);
}

TEST_P(MusicState, SoundFollowsTheState) { expectOverRecorder(GetParam()); }

// A silent track never ends by itself, so these run over the recorder only.
class MusicStateAfterTheTrackEnds : public MusicState {};

// A separate suite because every case given to MusicState also runs over the silent device, where
// the TrackEnds step has no effect and the expected state would not come about.
TEST_P(MusicStateAfterTheTrackEnds, SoundFollowsTheState) { expectOverRecorder(GetParam()); }

// Two kinds of pause are kept apart here: the game's own and the one from pauseAll. ResumeAll
// lifts only the second, so Play, PauseAll, Pause, ResumeAll ends paused. Pauses are not counted
// either: two need one resume. The case names become test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Transitions, MusicState,
    ::testing::Values(
        MusicCase{"NothingPlayed", {}, false, false}, MusicCase{"Play", {Op::Play}, true, false},
        MusicCase{"PauseWithoutMusic", {Op::Pause}, false, false},
        MusicCase{"ResumeWithoutMusic", {Op::Resume}, false, false},
        MusicCase{"ResumeAfterStop", {Op::Play, Op::Stop, Op::Resume}, false, false},
        MusicCase{
            "ResumeAfterPauseAndStop", {Op::Play, Op::Pause, Op::Stop, Op::Resume}, false, false},
        MusicCase{"Pause", {Op::Play, Op::Pause}, false, true},
        MusicCase{"PauseResume", {Op::Play, Op::Pause, Op::Resume}, true, false},
        MusicCase{
            "PauseTwiceResumeOnce", {Op::Play, Op::Pause, Op::Pause, Op::Resume}, true, false},
        MusicCase{
            "PlayWhilePausedStartsUnpaused", {Op::Play, Op::Pause, Op::PlayOther}, true, false},
        MusicCase{"PlayMissingStopsTheCurrentTrack", {Op::Play, Op::PlayMissing}, false, false},
        MusicCase{"BackgroundAndBack", {Op::Play, Op::PauseAll, Op::ResumeAll}, true, false},
        MusicCase{"GamePauseOutlastsBackground",
                  {Op::Play, Op::Pause, Op::PauseAll, Op::ResumeAll},
                  false,
                  true},
        MusicCase{"GamePauseWhileInBackground",
                  {Op::Play, Op::PauseAll, Op::Pause, Op::ResumeAll},
                  false,
                  true},
        MusicCase{"ResumeAllWithoutPauseAll", {Op::Play, Op::Pause, Op::ResumeAll}, false, true},
        MusicCase{"StopWhileInBackground",
                  {Op::Play, Op::PauseAll, Op::Stop, Op::ResumeAll},
                  false,
                  false},
        MusicCase{"PlayWhileInBackground",
                  {Op::Play, Op::PauseAll, Op::PlayOther, Op::Pause, Op::ResumeAll},
                  false,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// These start with PlayOther because a looping track would not run out. Once the track has ended,
// a pause must not report paused music, and the resume after it must not start the track again.
INSTANTIATE_TEST_SUITE_P(
    Transitions, MusicStateAfterTheTrackEnds,
    ::testing::Values(MusicCase{"TrackEndsByItself", {Op::PlayOther, Op::TrackEnds}, false, false},
                      MusicCase{"PauseAfterTheEnd",
                                {Op::PlayOther, Op::TrackEnds, Op::Pause, Op::Resume},
                                false,
                                false},
                      MusicCase{"PauseAllAfterTheEnd",
                                {Op::PlayOther, Op::TrackEnds, Op::PauseAll, Op::ResumeAll},
                                false,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each pair holds the volume asked for and the volume expected back.
class MusicVolume : public ::testing::TestWithParam<std::pair<float, float>> {};

// The recorder's volume starts at -1, outside the valid range, so a match must come from the
// engine. The effects volume is checked through its getter alone, as no effect is playing to carry
// it to the device.
TEST_P(MusicVolume, IsClampedForTheGameAndTheDevice) {
    const auto [asked, expected] = GetParam();
    AudioEngine audio;
    auto owned = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice* recorder = owned.get();
    audio.setDevice(std::move(owned));

    audio.setBackgroundMusicVolume(asked);
    audio.setEffectsVolume(asked);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), expected);
    EXPECT_EQ(audio.getEffectsVolume(), expected);
    EXPECT_EQ(recorder->musicVolume, expected);
}

// Out-of-range values go to the nearer end, infinities included: -0.5 gives 0 and 1.5 gives 1. NaN
// has no nearer end and must come out as silence.
INSTANTIATE_TEST_SUITE_P(
    Values, MusicVolume,
    ::testing::Values(std::pair{0.25f, 0.25f}, std::pair{0.0f, 0.0f}, std::pair{1.0f, 1.0f},
                      std::pair{-0.5f, 0.0f}, std::pair{1.5f, 1.0f},
                      std::pair{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                      std::pair{std::numeric_limits<float>::infinity(), 1.0f},
                      std::pair{-std::numeric_limits<float>::infinity(), 0.0f}));

// For tests that need the recorder from the start: the constructor installs it before the test
// body runs. The engine owns the device and recorder only points at it.
class MusicOverRecorder : public ::testing::Test {
protected:
    MusicOverRecorder() {
        auto owned = std::make_unique<RecordingAudioDevice>();
        recorder = owned.get();
        audio.setDevice(std::move(owned));
    }

    testutil::SoundFolder sounds;
    AudioEngine audio;
    RecordingAudioDevice* recorder = nullptr;
};

// musicVolumeAtPlay is copied at the moment playMusic is called, so this fails if the engine sends
// the volume only after starting the track, which would let the first instant sound at the wrong
// level.
TEST_F(MusicOverRecorder, VolumeHoldsAcrossTracksAndStops) {
    audio.setBackgroundMusicVolume(0.3f);
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_EQ(recorder->musicVolumeAtPlay, 0.3f);
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("beep.wav");
    EXPECT_EQ(recorder->musicVolumeAtPlay, 0.3f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
}

// A bare name and one with a "sound/" prefix must both reach the device as the file's full path.
// The second call also pins down the default: without a loop argument the track does not loop.
TEST_F(MusicOverRecorder, FileIsFoundThroughTheSearchPaths) {
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_EQ(recorder->musicPath, sounds.path("tone.wav"));
    EXPECT_TRUE(recorder->musicLoops);
    audio.playBackgroundMusic("sound/beep.wav");
    EXPECT_EQ(recorder->musicPath, sounds.path("beep.wav"));
    EXPECT_FALSE(recorder->musicLoops);
}

TEST_F(MusicOverRecorder, FadeToSilenceThenPause) {
    // What the ending's music fade does: read, step the volume down, pause.
    audio.playBackgroundMusic("tone.wav", true);
    const float start = audio.getBackgroundMusicVolume();
    // From a start of 1 the steps give 1, 0.5 and 0. Volume 0 does not pause by itself, which is
    // why the pause follows as its own call.
    for (float t : {0.0f, 0.5f, 1.0f}) audio.setBackgroundMusicVolume(start + t * (0.0f - start));
    audio.pauseBackgroundMusic();
    EXPECT_EQ(recorder->musicVolume, 0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    // The ending sets the volume back and plays its own track.
    audio.setBackgroundMusicVolume(1.0f);
    audio.playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->musicVolumeAtPlay, 1.0f);
}

// Music belongs to the engine's state and is handed to a new device with its path, loop flag,
// pause and volume. Effects are tied to the old device and are not started again.
TEST(AudioEngineDevice, NewDeviceTakesOverTheMusicInItsState) {
    testutil::SoundFolder sounds;
    AudioEngine audio;
    EXPECT_STREQ(audio.device().name(), "null");
    audio.setBackgroundMusicVolume(0.6f);
    audio.playBackgroundMusic("tone.wav", true);
    audio.pauseBackgroundMusic();
    const int looping = audio.playEffect("beep.wav", true);
    // Without a loop that really started, the later check that the new device has no effects would
    // prove nothing.
    ASSERT_NE(looping, AudioEngine::kNoEffect);

    auto owned = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice* recorder = owned.get();
    audio.setDevice(std::move(owned));
    EXPECT_EQ(recorder->musicPath, sounds.path("tone.wav"));
    EXPECT_TRUE(recorder->musicLoops);
    EXPECT_TRUE(recorder->musicPaused);
    EXPECT_EQ(recorder->musicVolume, 0.6f);
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    EXPECT_TRUE(recorder->effects.empty());

    // A null device brings the silent one back. The recorder belonged to the engine, so its
    // pointer must not be used from here on; the music's paused state still carries over.
    audio.setDevice(nullptr);
    EXPECT_STREQ(audio.device().name(), "null");
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
}

// The shared engine lives as long as the process, so the test resets it first, against leftovers
// from earlier tests, and last, to leave none behind. References taken before a reset must not be
// used after it.
TEST(AudioEngineDevice, SharedEngineComesBackFresh) {
    testutil::SoundFolder sounds;
    AudioEngine::resetInstance();
    AudioEngine& audio = AudioEngine::instance();
    audio.setDevice(std::make_unique<RecordingAudioDevice>());
    audio.setBackgroundMusicVolume(0.2f);
    audio.playBackgroundMusic("tone.wav", true);
    audio.playEffect("beep.wav");

    AudioEngine::resetInstance();
    AudioEngine& fresh = AudioEngine::instance();
    EXPECT_STREQ(fresh.device().name(), "null");
    EXPECT_FALSE(fresh.isBackgroundMusicPlaying());
    EXPECT_EQ(fresh.getBackgroundMusicVolume(), 1.0f);
    // An id of 1 shows that the effect counter starts over too.
    EXPECT_EQ(fresh.playEffect("beep.wav"), 1);
    AudioEngine::resetInstance();
}

}  // namespace
