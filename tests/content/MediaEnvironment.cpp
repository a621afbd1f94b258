// Starts the SDL libraries once per test program: pictures, fonts and a silent audio device.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace {

class MediaEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // This must come before SDL_Init, which chooses the audio driver.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // IMG_Init returns the formats it has ready as bits, so the PNG bit is tested by itself.
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    // Shuts down in reverse order, with SDL last because the other libraries rest on it.
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// Registration happens before main, and googletest takes ownership.
const testing::Environment* const kMedia = testing::AddGlobalTestEnvironment(new MediaEnvironment);

}  // namespace
