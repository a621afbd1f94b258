// Every sound decodes through the audio engine on the SDL mixer; effects are short and share
// one loudness; the music pieces are long enough to loop behind a screen.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ContentFiles.h"
#include "engine/audio/AudioEngine.h"

namespace {

bool isMusic(const std::string& name) {
    return name == "maintheme.mp3" || name == "ending.mp3" || name == "ending_last.mp3";
}

TEST(Sounds, EffectsDecodeAndMusicPlays) {
    auto& audio = engine::AudioEngine::instance();
    for (const auto& name : content::soundNames()) {
        if (isMusic(name)) {
            audio.playBackgroundMusic(name, true);
            EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << name << ": " << Mix_GetError();
            audio.stopBackgroundMusic();
        } else {
            EXPECT_TRUE(audio.preloadEffect(name)) << name << ": " << Mix_GetError();
            audio.unloadEffect(name);
        }
    }
}

// What only the samples tell: length and loudness, read straight from the decoded sound.
struct Decoded {
    double seconds = 0;
    double rmsDb = 0;     // of the loudest 300 ms
    double tailPeak = 0;  // the loudest sample of the last 200 ms, 0..1
};

Decoded decode(const std::string& name) {
    const auto path = content::locate(name);
    if (!path) return {};
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) return {};
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // The mixer holds chunks in its own format: floats or 16-bit samples, as -1..1 here.
    std::vector<double> samples;
    if (SDL_AUDIO_ISFLOAT(format)) {
        const auto* floats = reinterpret_cast<const float*>(chunk->abuf);
        samples.assign(floats, floats + chunk->alen / sizeof(float));
    } else {
        const auto* shorts = reinterpret_cast<const Sint16*>(chunk->abuf);
        for (size_t i = 0; i < chunk->alen / sizeof(Sint16); ++i)
            samples.push_back(shorts[i] / 32768.0);
    }
    const size_t count = samples.size();
    // Loudness as a listener hears an effect: the RMS of its loudest 300 ms.
    const size_t window = std::min(count, static_cast<size_t>(0.3 * rate * channels));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += samples[i] * samples[i];
        if (i >= window) sum -= samples[i - window] * samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    Decoded d;
    double tail = 0;
    const size_t tailCount = std::min(count, static_cast<size_t>(0.2 * rate * channels));
    for (size_t i = count - tailCount; i < count; ++i)
        tail = std::max(tail, std::abs(samples[i]));
    d.tailPeak = tail;
    d.seconds = double(count) / (rate * channels);
    d.rmsDb = 20 * std::log10(std::sqrt(loudest / std::max<size_t>(window, 1)) + 1e-9);
    Mix_FreeChunk(chunk);
    return d;
}

TEST(Sounds, EffectsAreShortAndEquallyLoud) {
    std::vector<std::pair<std::string, double>> levels;
    for (const auto& name : content::soundNames()) {
        if (isMusic(name)) continue;
        const Decoded d = decode(name);
        ASSERT_GT(d.seconds, 0.05) << name << ": " << Mix_GetError();
        EXPECT_LE(d.seconds, 5.0) << name;
        levels.emplace_back(name, d.rmsDb);
    }
    std::vector<double> sorted;
    for (const auto& level : levels) sorted.push_back(level.second);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& [name, level] : levels) EXPECT_NEAR(level, median, 3.0) << name;
}

TEST(Sounds, MusicIsLongEnoughToLoop) {
    const struct {
        const char* name;
        double minimumSeconds;
    } pieces[] = {{"maintheme.mp3", 60.0}, {"ending.mp3", 120.0}, {"ending_last.mp3", 20.0}};
    for (const auto& piece : pieces) {
        const Decoded d = decode(piece.name);
        EXPECT_GE(d.seconds, piece.minimumSeconds) << piece.name << ": " << Mix_GetError();
        EXPECT_GT(d.rmsDb, -30.0) << piece.name;
    }
}

// The ending's music plays from the ending's first second through the picture, the message and
// the buttons' fade-in (1 + 4 + 130 + 2 s) and then rings out to silence rather than stopping.
TEST(Sounds, TheEndingsMusicLastsThroughItsSequenceAndRingsOut) {
    const Decoded d = decode("ending.mp3");
    EXPECT_GE(d.seconds, 137.0 - 1.0);
    EXPECT_LT(d.tailPeak, 0.02) << "the music is cut off instead of ending";
}

}  // namespace
