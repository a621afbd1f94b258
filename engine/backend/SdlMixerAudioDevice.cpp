#include "engine/backend/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/PitchResampler.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kStartVoices = 32;
constexpr int kMaxVoices = 256;

bool mixerOpen = false;

// An effect's file, read through the file layer (an asset of the app's
// package on the phone) and decoded whole.
Mix_Chunk* loadChunk(const std::string& fullPath) {
    auto bytes = FileUtils::instance().getStringFromFile(fullPath);
    if (!bytes) {
        Mix_SetError("cannot read %s", fullPath.c_str());
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Full volume on both sides at the centre; turning away lowers the far side.
void applyPan(int channel, float pan) {
    const auto side = [](float share) {
        return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, share)));
    };
    Mix_SetPanning(channel, side(1.0f - pan), side(1.0f + pan));
}

}  // namespace

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::open(std::string* failure) {
    const auto fail = [&](std::string why) {
        if (failure) *failure = std::move(why);
        return nullptr;
    };
    if (mixerOpen) return fail("a mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    // A codec that is missing shows up later as a file that does not load.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // No format changes allowed: chunks are then float, as the pitch resampler
    // takes them, and the mix is summed without clipping for the limiter.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kStartVoices);
    // SDL_mixer keeps a channel's pause time as its "paused" flag, so a pause
    // in SDL's first millisecond (tick 0) would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    mixerOpen = true;
    std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice(channels));
    device->limiter_ = std::make_unique<PeakLimiter>(frequency, channels);
    Mix_SetPostMix(
        [](void* user, Uint8* stream, int bytes) {
            auto* limiter = static_cast<PeakLimiter*>(user);
            const size_t frameBytes = sizeof(float) * static_cast<size_t>(limiter->channels());
            limiter->process(reinterpret_cast<float*>(stream),
                             static_cast<size_t>(bytes) / frameBytes);
        },
        device->limiter_.get());
    return device;
}

bool SdlMixerAudioDevice::installInto(AudioEngine& audio) {
    std::string failure;
    auto device = open(&failure);
    if (!device) {
        std::fprintf(stderr, "audio: no sound output (%s), playing silently\n", failure.c_str());
        return false;
    }
    audio.setDevice(std::move(device));
    return true;
}

SdlMixerAudioDevice::SdlMixerAudioDevice(int outputChannels)
    : outputChannels_(outputChannels), effectOnChannel_(kStartVoices, 0) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [key, pitched] : pitchedChunks_) Mix_FreeChunk(pitched.chunk);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

// ---- effects ----

bool SdlMixerAudioDevice::preloadEffect(const std::string& fullPath) {
    failure_.clear();
    return chunkFor(fullPath, 1.0f) != nullptr;
}

void SdlMixerAudioDevice::unloadEffect(const std::string& fullPath) {
    // Mix_FreeChunk halts the channels still playing the chunk.
    for (auto it = pitchedChunks_.begin(); it != pitchedChunks_.end();) {
        if (it->first.first != fullPath) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = pitchedChunks_.erase(it);
    }
    auto original = chunks_.find(fullPath);
    if (original == chunks_.end()) return;
    Mix_FreeChunk(original->second);
    chunks_.erase(original);
}

Mix_Chunk* SdlMixerAudioDevice::chunkFor(const std::string& fullPath, float pitch) {
    auto cached = chunks_.find(fullPath);
    Mix_Chunk* original = nullptr;
    if (cached != chunks_.end()) {
        original = cached->second;
    } else {
        original = loadChunk(fullPath);
        if (!original) {
            failure_ = Mix_GetError();
            return nullptr;
        }
        chunks_.emplace(fullPath, original);
    }
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    if (hundredths == 100) return original;
    return pitchedChunk(fullPath, original, hundredths);
}

Mix_Chunk* SdlMixerAudioDevice::pitchedChunk(const std::string& fullPath, Mix_Chunk* original,
                                             int hundredths) {
    const auto key = std::make_pair(fullPath, hundredths);
    auto cached = pitchedChunks_.find(key);
    if (cached != pitchedChunks_.end()) return cached->second.chunk;

    const size_t frameBytes = sizeof(float) * static_cast<size_t>(outputChannels_);
    const size_t frames = original->alen / frameBytes;
    PitchedChunk pitched;
    pitched.samples = resampleForPitch(reinterpret_cast<const float*>(original->abuf), frames,
                                       outputChannels_, static_cast<float>(hundredths) / 100.0f);
    if (pitched.samples.empty()) return original;
    pitched.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                      static_cast<Uint32>(pitched.samples.size() * sizeof(float)));
    if (!pitched.chunk) return original;
    Mix_Chunk* chunk = pitched.chunk;
    // Moving the vector keeps its buffer, which the chunk points into.
    pitchedChunks_.emplace(key, std::move(pitched));
    return chunk;
}

int SdlMixerAudioDevice::freeVoice() {
    const int voice = Mix_GroupAvailable(-1);
    if (voice >= 0) return voice;
    const int voices = static_cast<int>(effectOnChannel_.size());
    if (voices >= kMaxVoices) return -1;
    Mix_AllocateChannels(std::min(kMaxVoices, voices * 2));
    effectOnChannel_.resize(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
    return Mix_GroupAvailable(-1);
}

bool SdlMixerAudioDevice::playEffect(int id, const std::string& fullPath, bool loop, float pitch,
                                     float pan, float gain) {
    failure_.clear();
    Mix_Chunk* chunk = chunkFor(fullPath, pitch);
    if (!chunk) return false;
    const int channel = freeVoice();
    if (channel < 0) return false;
    // Volume and panning belong to the channel and outlive the last sound on it.
    Mix_Volume(channel, mixVolume(gain));
    applyPan(channel, pan);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
    effectOnChannel_[static_cast<size_t>(channel)] = id;
    return true;
}

int SdlMixerAudioDevice::channelOf(int id) const {
    for (size_t channel = 0; channel < effectOnChannel_.size(); ++channel) {
        if (effectOnChannel_[channel] == id && Mix_Playing(static_cast<int>(channel))) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

void SdlMixerAudioDevice::setEffectGain(int id, float gain) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Volume(channel, mixVolume(gain));
}

void SdlMixerAudioDevice::stopEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioDevice::pauseEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioDevice::resumeEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

// ---- music ----

bool SdlMixerAudioDevice::playMusic(const std::string& fullPath, bool loop) {
    stopMusic();
    failure_.clear();
    auto bytes = FileUtils::instance().getStringFromFile(fullPath);
    if (!bytes) {
        failure_ = "cannot read " + fullPath;
        return false;
    }
    // Music streams from its bytes while it plays: they stay until it is freed.
    musicFile_ = std::move(*bytes);
    SDL_RWops* stream = SDL_RWFromConstMem(musicFile_.data(), int(musicFile_.size()));
    music_ = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!music_) {
        failure_ = Mix_GetError();
        musicFile_.clear();
        return false;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        stopMusic();
        return false;
    }
    return true;
}

void SdlMixerAudioDevice::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_ = std::string();
}

void SdlMixerAudioDevice::pauseMusic() {
    if (music_) Mix_PauseMusic();
}

void SdlMixerAudioDevice::resumeMusic() {
    if (music_) Mix_ResumeMusic();
}

void SdlMixerAudioDevice::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

bool SdlMixerAudioDevice::isMusicActive() const { return music_ && Mix_PlayingMusic(); }

}  // namespace engine
