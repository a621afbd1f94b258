// The game's sound: effects and background music, found by file name
// through FileUtils's search paths and sounded by the installed AudioDevice
// (the silent NullAudioDevice until the host installs another).
//
// Everything the game can observe lives here, not in the device, so a
// silent run reads the same as one with sound:
//   - Music is stopped, playing or paused. Pause and resume act only on
//     music that is playing or paused; a play starts the track from its
//     beginning, unpaused, and a file that cannot be found or decoded leaves
//     the music stopped; a file the device cannot decode is named on stderr
//     with the device's reason, once. A track that does not loop stops by
//     itself at its end.
//   - The music volume and the effects volume are in [0, 1] (values outside,
//     and NaN, are clamped; NaN counts as 0) and hold across tracks.
//   - Every effect played gets a fresh id (1, 2, 3, ...); 0 means it did not
//     play. Ids of effects that are over, and 0, are ignored by every call.
//   - pauseAll() (the app going to the background) pauses what is sounding;
//     resumeAll() resumes only what pauseAll() paused, so music the game
//     paused itself stays paused.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioEngine {
public:
    static constexpr int kNoEffect = 0;

    static AudioEngine& instance();
    // A fresh engine with the silent device; for tests.
    static void resetInstance();

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Hands sound over to another device (null: back to the silent one).
    // Effects in flight are dropped; the music carries on from its start on
    // the new device, in the same state.
    void setDevice(std::unique_ptr<AudioDevice> device);
    const AudioDevice& device() const { return *device_; }

    // pitch 1 plays at the recorded speed (clamped to [0.5, 2]); pan runs
    // from -1 (left) to 1 (right); gain is scaled by the effects volume.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying();
    bool isBackgroundMusicPaused() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    void pauseAll();
    void resumeAll();

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        float gain = 1.0f;
        bool paused = false;
        bool pausedByPauseAll = false;
    };

    std::string resolve(const std::string& file) const;
    // One stderr line per file the device could not read, however often it is asked for.
    void reportUnreadable(const std::string& path);
    void noticeMusicEnd();
    void forgetFinishedEffects();
    Effect* findEffect(int id);
    using EffectRecord = std::map<int, Effect>::node_type;
    void rememberEffect(int id, Effect effect);
    // Drops the effect's record (kept for reuse); the iterator after it.
    std::map<int, Effect>::iterator forgetEffect(std::map<int, Effect>::iterator it);

    std::unique_ptr<AudioDevice> device_;
    int nextEffectId_ = 1;
    std::map<int, Effect> effects_;
    std::vector<EffectRecord> spareEffects_;
    std::string effectPath_;
    std::set<std::string> reportedUnreadable_;
    float effectsVolume_ = 1.0f;

    MusicState musicState_ = MusicState::Stopped;
    std::string musicPath_;
    bool musicLoops_ = false;
    bool musicPausedByPauseAll_ = false;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
