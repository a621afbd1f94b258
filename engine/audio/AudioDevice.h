// The sound output behind AudioEngine. The engine keeps everything the game
// can observe (effect ids, volumes, whether the music plays or is paused) and
// hands a device only what to sound, with values already checked: pitch in
// [0.5, 2], pan in [-1, 1], gains and volumes in [0, 1], full file paths.
//
// A device reports one thing back: whether a sound is still going, so that a
// track or an effect that ends by itself is noticed.
#pragma once

#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* name() const = 0;

    // Decodes the file ahead of its first play; false when it cannot.
    virtual bool preloadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    // Starts an effect under an id chosen by the engine; false when it
    // cannot be played (undecodable, no free voice).
    virtual bool playEffect(int id, const std::string& fullPath, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void setEffectGain(int id, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    // True while the effect plays or is paused.
    virtual bool isEffectActive(int id) const = 0;

    // One track at a time; playing another replaces it.
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // True from playMusic until stopMusic or the end of a track that does
    // not loop, paused or not.
    virtual bool isMusicActive() const = 0;

    // Why the last preloadEffect, playEffect or playMusic that returned false
    // could not read its file (the decoder's words); empty when that call
    // failed for another reason or the device cannot tell.
    virtual std::string lastFailure() const { return {}; }
};

}  // namespace engine
