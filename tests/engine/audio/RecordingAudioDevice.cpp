/*
 * Writes each request into plain fields that tests read back, and reports success for every play.
 */
#include "RecordingAudioDevice.h"

namespace testutil {

bool RecordingAudioDevice::playEffect(int id, const std::string& fullPath, bool loop, float pitch,
                                      float pan, float gain) {
    effects[id] = Effect{fullPath, loop, pitch, pan, gain, false};
    return true;
}

void RecordingAudioDevice::setEffectGain(int id, float gain) {
    // The lookup comes first because operator[] would add an entry for an unknown id, and
    // isEffectActive would then call it active.
    if (effects.count(id)) effects[id].gain = gain;
}

void RecordingAudioDevice::pauseEffect(int id) {
    if (effects.count(id)) effects[id].paused = true;
}

void RecordingAudioDevice::resumeEffect(int id) {
    if (effects.count(id)) effects[id].paused = false;
}

bool RecordingAudioDevice::playMusic(const std::string& fullPath, bool loop) {
    musicPath = fullPath;
    musicLoops = loop;
    musicActive = true;
    musicPaused = false;
    // Later volume changes leave this copy alone.
    musicVolumeAtPlay = musicVolume;
    ++musicPlays;
    return true;
}

void RecordingAudioDevice::pauseMusic() {
    // Keeps musicPaused from being set when no track is active.
    if (musicActive) musicPaused = true;
}

}  // namespace testutil
