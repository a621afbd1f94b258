// A silent device that remembers what the audio engine asked of it, so a
// test can check that the sound follows the state the game sees. A track
// can be ended as if it had reached its end.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace testutil {

class RecordingAudioDevice : public engine::AudioDevice {
public:
    struct Effect {
        std::string path;
        bool loop = false;
        float pitch = 0, pan = 0, gain = 0;
        bool paused = false;
    };

    const char* name() const override { return "recording"; }

    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}
    bool playEffect(int id, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void setEffectGain(int id, float gain) override;
    void stopEffect(int id) override { effects.erase(id); }
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    bool isEffectActive(int id) const override { return effects.count(id) > 0; }

    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override { musicActive = musicPaused = false; }
    void pauseMusic() override;
    void resumeMusic() override { musicPaused = false; }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    bool isMusicActive() const override { return musicActive; }

    void endTrack() { musicActive = musicPaused = false; }

    std::map<int, Effect> effects;  // the ones still sounding or paused
    std::string musicPath;
    bool musicLoops = false, musicActive = false, musicPaused = false;
    float musicVolume = -1;
    float musicVolumeAtPlay = -1;
    int musicPlays = 0;
};

}  // namespace testutil
