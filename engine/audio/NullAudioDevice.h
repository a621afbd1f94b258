// The silent device: the default output, and the one used headless, in CI
// and on a machine without sound. It accepts every sound and plays none. An
// effect that does not loop is over at once; one that loops, and the music,
// go on until stopped, so the engine's state reads exactly as with sound.
#pragma once

#include <set>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "null"; }

    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}
    bool playEffect(int id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void setEffectGain(int, float) override {}
    void stopEffect(int id) override { loopingEffects_.erase(id); }
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    bool isEffectActive(int id) const override { return loopingEffects_.count(id) > 0; }

    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override { musicActive_ = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    bool isMusicActive() const override { return musicActive_; }

private:
    std::set<int> loopingEffects_;
    bool musicActive_ = false;
};

}  // namespace engine
