// The SDL2_mixer sound output.
//
// Implemented: effects (WAV, MP3, OGG as SDL_mixer decodes them) decoded once
// and cached by path, with loop, pan (by channel panning), gain and pitch;
// SDL_mixer has no pitch, so a pitched effect is resampled from the cached
// one and cached per pitch (in hundredths), which also changes its length.
// Background music through Mix_Music with loop, pause, resume and volume.
// Voices: 32 mixing channels, doubled when all are busy, up to 256.
// Missing: fading and positional sound; nothing in the game asks for them.
//
// The voices are mixed in float and a peak limiter keeps the sum from clipping.
//
// Only one mixer can be open at a time (SDL_mixer's state is global).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioEngine;
class PeakLimiter;

class SdlMixerAudioDevice : public AudioDevice {
public:
    // Opens the default sound output; null, with the reason in *failure,
    // when there is none (no sound card, no driver, a mixer already open).
    static std::unique_ptr<SdlMixerAudioDevice> open(std::string* failure = nullptr);
    // Opens the mixer and hands it to the audio engine; without a sound
    // output prints one line on stderr and leaves the engine silent.
    static bool installInto(AudioEngine& audio);

    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    const char* name() const override { return "sdl-mixer"; }

    bool preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    bool playEffect(int id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void setEffectGain(int id, float gain) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    bool isEffectActive(int id) const override { return channelOf(id) >= 0; }

    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicActive() const override;
    std::string lastFailure() const override { return failure_; }

private:
    struct PitchedChunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<float> samples;  // the chunk plays straight from here
    };

    SdlMixerAudioDevice(int outputChannels);
    Mix_Chunk* chunkFor(const std::string& fullPath, float pitch);
    Mix_Chunk* pitchedChunk(const std::string& fullPath, Mix_Chunk* original, int hundredths);
    int freeVoice();
    int channelOf(int id) const;

    int outputChannels_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, PitchedChunk> pitchedChunks_;
    std::vector<int> effectOnChannel_;  // the id last started on each mixing channel
    _Mix_Music* music_ = nullptr;
    // The playing music's file, which it streams from.
    std::string musicFile_;
    std::unique_ptr<PeakLimiter> limiter_;  // keeps the mix of every voice from clipping
    std::string failure_;                   // SDL_mixer's reason when a file last failed to decode
};

}  // namespace engine
