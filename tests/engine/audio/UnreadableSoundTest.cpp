// A sound file the mixer cannot decode (a damaged MP3, a WAV that is no
// sound) is named on stderr with the decoder's reason, once however often the
// game asks for it; the game goes on silently for that sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "SoundFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/SdlMixerAudioDevice.h"

namespace {

using engine::AudioEngine;

class UnreadableSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ofstream(sounds.path("damaged.mp3"), std::ios::binary)
            << "ID3\x03" << std::string(64, '\xff') << "not an mpeg frame at all";
    }
    // An engine on the real mixer; only one can be open at a time.
    std::unique_ptr<AudioEngine> engineWithMixer() {
        std::string failure;
        auto mixer = engine::SdlMixerAudioDevice::open(&failure);
        EXPECT_TRUE(mixer) << failure;
        auto audio = std::make_unique<AudioEngine>();
        audio->setDevice(std::move(mixer));
        return audio;
    }

    testutil::SoundFolder sounds;
};

TEST_F(UnreadableSoundTest, EachWayOfPlayingNamesTheFileOnceWithTheReason) {
    struct Case {
        const char* how;
        void (*play)(AudioEngine&, const std::string&);
    };
    const Case cases[] = {
        {"effect", [](AudioEngine& a, const std::string& f) { a.playEffect(f); }},
        {"preload", [](AudioEngine& a, const std::string& f) { a.preloadEffect(f); }},
        {"music", [](AudioEngine& a, const std::string& f) { a.playBackgroundMusic(f, true); }},
    };
    for (const char* file : {"damaged.mp3", "broken.wav"}) {
        for (const Case& c : cases) {
            std::unique_ptr<AudioEngine> audio = engineWithMixer();
            ::testing::internal::CaptureStderr();
            for (int i = 0; i < 3; ++i) c.play(*audio, file);
            const std::string said = ::testing::internal::GetCapturedStderr();
            // Built up rather than concatenated onto a literal, which g++ 12
            // wrongly warns about (-Wrestrict).
            std::string named = "\"";
            named += sounds.path(file);
            named += "\" cannot be played: ";
            // The decoder may add notes of its own; ours is one line.
            const size_t at = said.find("audio: " + named);
            ASSERT_NE(at, std::string::npos) << c.how << ": " << said;
            EXPECT_EQ(said.find("audio: ", at + 1), std::string::npos) << c.how << ": " << said;
            EXPECT_GT(said.find('\n', at), at + 7 + named.size())
                << c.how << ": no reason in " << said;
            EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << c.how;
        }
    }
}

TEST_F(UnreadableSoundTest, SoundsThatPlayAndFilesThatAreMissingSayNothingHere) {
    std::unique_ptr<AudioEngine> audio = engineWithMixer();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(audio->playEffect("beep.wav"), AudioEngine::kNoEffect);
    EXPECT_TRUE(audio->preloadEffect("tone.wav"));
    EXPECT_EQ(audio->playEffect("nowhere.mp3"), AudioEngine::kNoEffect);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
