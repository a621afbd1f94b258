// The SDL2_mixer device on SDL's dummy output (no sound card needed; it
// consumes sound in real time, so short sounds really end).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "SoundFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/SdlMixerAudioDevice.h"

namespace {

using engine::AudioEngine;
using engine::SdlMixerAudioDevice;

// A hung mixer, not a slow one, is what this limit catches.
bool eventually(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class SdlMixer : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string failure;
        mixer = SdlMixerAudioDevice::open(&failure);
        ASSERT_TRUE(mixer) << failure;
    }

    testutil::SoundFolder sounds;
    std::unique_ptr<SdlMixerAudioDevice> mixer;
};

TEST_F(SdlMixer, DecodesWhatItCanAndRefusesTheRest) {
    EXPECT_TRUE(mixer->preloadEffect(sounds.path("beep.wav")));
    EXPECT_FALSE(mixer->preloadEffect(sounds.path("broken.wav")));
    EXPECT_FALSE(mixer->preloadEffect(sounds.path("missing.wav")));
    EXPECT_FALSE(mixer->playEffect(1, sounds.path("broken.wav"), false, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(mixer->playMusic(sounds.path("broken.wav"), false));
    EXPECT_FALSE(mixer->isMusicActive());
}

TEST_F(SdlMixer, EffectEndsByItselfUnlessItLoops) {
    ASSERT_TRUE(mixer->playEffect(1, sounds.path("beep.wav"), false, 1.0f, 0.0f, 1.0f));
    ASSERT_TRUE(mixer->playEffect(2, sounds.path("beep.wav"), true, 1.0f, -0.5f, 0.7f));
    EXPECT_TRUE(mixer->isEffectActive(1));
    EXPECT_TRUE(eventually([&] { return !mixer->isEffectActive(1); }));
    EXPECT_TRUE(mixer->isEffectActive(2));
    mixer->stopEffect(2);
    EXPECT_FALSE(mixer->isEffectActive(2));
}

TEST_F(SdlMixer, PausedEffectStaysUntilResumed) {
    ASSERT_TRUE(mixer->playEffect(1, sounds.path("beep.wav"), false, 1.0f, 0.0f, 1.0f));
    mixer->pauseEffect(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(mixer->isEffectActive(1));
    mixer->resumeEffect(1);
    EXPECT_TRUE(eventually([&] { return !mixer->isEffectActive(1); }));
}

TEST_F(SdlMixer, PitchedEffectsPlayAndEnd) {
    for (float pitch : {0.5f, 1.37f, 2.0f}) {
        ASSERT_TRUE(mixer->playEffect(1, sounds.path("beep.wav"), false, pitch, 0.0f, 1.0f))
            << pitch;
        EXPECT_TRUE(eventually([&] { return !mixer->isEffectActive(1); })) << pitch;
    }
    // Unloading drops the pitched copies along with the original.
    mixer->unloadEffect(sounds.path("beep.wav"));
    EXPECT_TRUE(mixer->playEffect(2, sounds.path("beep.wav"), false, 2.0f, 0.0f, 1.0f));
}

TEST_F(SdlMixer, MoreVoicesWhenAllAreBusy) {
    constexpr int kEffects = 70;
    for (int id = 1; id <= kEffects; ++id) {
        ASSERT_TRUE(mixer->playEffect(id, sounds.path("tone.wav"), true, 1.0f, 0.0f, 0.1f)) << id;
    }
    for (int id = 1; id <= kEffects; ++id) EXPECT_TRUE(mixer->isEffectActive(id)) << id;
    for (int id = 1; id <= kEffects; ++id) mixer->stopEffect(id);
    for (int id = 1; id <= kEffects; ++id) EXPECT_FALSE(mixer->isEffectActive(id)) << id;
}

TEST_F(SdlMixer, MusicPlaysPausesAndEnds) {
    ASSERT_TRUE(mixer->playMusic(sounds.path("tone.wav"), true));
    mixer->setMusicVolume(0.5f);
    EXPECT_TRUE(mixer->isMusicActive());
    mixer->pauseMusic();
    EXPECT_TRUE(mixer->isMusicActive());
    mixer->resumeMusic();
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicActive());

    ASSERT_TRUE(mixer->playMusic(sounds.path("beep.wav"), false));
    EXPECT_TRUE(eventually([&] { return !mixer->isMusicActive(); }));
}

TEST_F(SdlMixer, OnlyOneMixerAtATime) {
    std::string failure;
    EXPECT_FALSE(SdlMixerAudioDevice::open(&failure));
    EXPECT_FALSE(failure.empty());
    mixer.reset();
    EXPECT_TRUE(SdlMixerAudioDevice::open());
}

TEST_F(SdlMixer, GameHearsTheEndOfATrackThroughTheEngine) {
    mixer.reset();
    AudioEngine audio;
    ASSERT_TRUE(SdlMixerAudioDevice::installInto(audio));
    EXPECT_STREQ(audio.device().name(), "sdl-mixer");
    audio.playBackgroundMusic("beep.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !audio.isBackgroundMusicPlaying(); }));
    EXPECT_NE(audio.playEffect("beep.wav", false, 2.0f, 1.0f, 0.5f), AudioEngine::kNoEffect);
    EXPECT_EQ(audio.playEffect("broken.wav"), AudioEngine::kNoEffect);
}

TEST_F(SdlMixer, DecodesTheGamesMp3Files) {
    const std::filesystem::path folder = std::filesystem::path(KK_RESOURCE_ROOT) / "res/sound";
    std::vector<std::string> tracks;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".mp3") tracks.push_back(entry.path().string());
        }
    }
    if (tracks.empty()) GTEST_SKIP() << "no res/sound/*.mp3 in this checkout";
    for (const std::string& track : tracks) {
        EXPECT_TRUE(mixer->preloadEffect(track)) << track;
        EXPECT_TRUE(mixer->playMusic(track, true)) << track;
        EXPECT_TRUE(mixer->isMusicActive()) << track;
        mixer->unloadEffect(track);
    }
    mixer->stopMusic();
}

TEST(SdlMixerWithoutSound, EngineStaysSilentWithOneNotice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine audio;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SdlMixerAudioDevice::installInto(audio));
    const std::string notice = ::testing::internal::GetCapturedStderr();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_STREQ(audio.device().name(), "null");
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 1) << notice;
    EXPECT_NE(notice.find("audio"), std::string::npos) << notice;
}

// Forty copies of the game's slash started together, each at its full gain, written by SDL's
// disk output to a file: the mix the player would hear never leaves [-1, 1].
TEST(SdlMixerOutput, ManyEffectsAtOnceNeverClip) {
    const std::filesystem::path slash =
        std::filesystem::path(KK_RESOURCE_ROOT) / "res/sound/katana-slash2.mp3";
    if (!std::filesystem::exists(slash)) GTEST_SKIP() << "no res/sound in this checkout";
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("kk-mix-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        std::string failure;
        auto mixer = SdlMixerAudioDevice::open(&failure);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(mixer) << failure;
        for (int id = 1; id <= 40; ++id)
            ASSERT_TRUE(mixer->playEffect(id, slash.string(), false, 1.0f, 0.0f, 1.0f));
        EXPECT_TRUE(eventually([&] { return !mixer->isEffectActive(40); }));
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        samples.push_back(sample);
    std::filesystem::remove(out);
    ASSERT_GT(samples.size(), 10000u) << "the disk output wrote nothing";
    float loudest = 0;
    for (float sample : samples) loudest = std::max(loudest, std::fabs(sample));
    EXPECT_GT(loudest, 0.5f) << "the effects were not heard";
    EXPECT_LE(loudest, 1.0f) << "the mix clipped";
}

}  // namespace
