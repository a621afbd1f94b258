#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/NullAudioDevice.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

float clampOr(float value, float low, float high, float ifNaN) {
    if (std::isnan(value)) return ifNaN;
    return std::clamp(value, low, high);
}

float clampVolume(float volume) { return clampOr(volume, 0.0f, 1.0f, 0.0f); }

std::unique_ptr<AudioEngine>& sharedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    auto& engine = sharedEngine();
    if (!engine) engine = std::make_unique<AudioEngine>();
    return *engine;
}

void AudioEngine::resetInstance() { sharedEngine().reset(); }

AudioEngine::AudioEngine() : device_(std::make_unique<NullAudioDevice>()) {}

AudioEngine::~AudioEngine() {
    // Quiet the device before it goes, whichever it is.
    device_->stopMusic();
    for (const auto& [id, effect] : effects_) device_->stopEffect(id);
}

void AudioEngine::setDevice(std::unique_ptr<AudioDevice> device) {
    device_->stopMusic();
    for (const auto& [id, effect] : effects_) device_->stopEffect(id);
    effects_.clear();
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();

    device_->setMusicVolume(musicVolume_);
    if (musicState_ == MusicState::Stopped) return;
    if (!device_->playMusic(musicPath_, musicLoops_)) {
        musicState_ = MusicState::Stopped;
        return;
    }
    if (musicState_ == MusicState::Paused) device_->pauseMusic();
}

std::string AudioEngine::resolve(const std::string& file) const {
    if (file.empty()) return {};
    return FileUtils::instance().fullPathForFilename(file);
}

void AudioEngine::reportUnreadable(const std::string& path) {
    const std::string why = device_->lastFailure();
    if (why.empty() || !reportedUnreadable_.insert(path).second) return;
    std::fprintf(stderr, "audio: \"%s\" cannot be played: %s\n", path.c_str(), why.c_str());
}

// ---- effects ----

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    forgetFinishedEffects();
    // Resolved into kept storage: effects are played every few frames.
    if (!FileUtils::instance().fullPathForFilename(file, effectPath_)) return kNoEffect;
    const std::string& path = effectPath_;
    const float checkedGain = clampVolume(gain);
    const int id = nextEffectId_;
    if (!device_->playEffect(id, path, loop, clampOr(pitch, 0.5f, 2.0f, 1.0f),
                             clampOr(pan, -1.0f, 1.0f, 0.0f), checkedGain * effectsVolume_)) {
        reportUnreadable(path);
        return kNoEffect;
    }
    ++nextEffectId_;
    rememberEffect(id, Effect{checkedGain});
    return id;
}

// The records of finished effects are kept for the next ones, so that playing
// an effect allocates nothing once a few have played.
void AudioEngine::rememberEffect(int id, Effect effect) {
    if (spareEffects_.empty()) {
        effects_[id] = effect;
        return;
    }
    EffectRecord record = std::move(spareEffects_.back());
    spareEffects_.pop_back();
    record.key() = id;
    record.mapped() = effect;
    effects_.insert(std::move(record));
}

std::map<int, AudioEngine::Effect>::iterator AudioEngine::forgetEffect(
    std::map<int, Effect>::iterator it) {
    auto next = std::next(it);
    spareEffects_.push_back(effects_.extract(it));
    return next;
}

AudioEngine::Effect* AudioEngine::findEffect(int id) {
    auto found = effects_.find(id);
    return found == effects_.end() ? nullptr : &found->second;
}

void AudioEngine::forgetFinishedEffects() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = device_->isEffectActive(it->first) ? std::next(it) : forgetEffect(it);
    }
}

void AudioEngine::stopEffect(int id) {
    auto found = effects_.find(id);
    if (found == effects_.end()) return;
    device_->stopEffect(id);
    forgetEffect(found);
}

void AudioEngine::pauseEffect(int id) {
    Effect* effect = findEffect(id);
    if (!effect) return;
    // The game's own pause outlasts a resumeAll().
    effect->pausedByPauseAll = false;
    if (effect->paused) return;
    effect->paused = true;
    device_->pauseEffect(id);
}

void AudioEngine::resumeEffect(int id) {
    Effect* effect = findEffect(id);
    if (!effect || !effect->paused) return;
    effect->paused = false;
    effect->pausedByPauseAll = false;
    device_->resumeEffect(id);
}

void AudioEngine::stopAllEffects() {
    for (const auto& [id, effect] : effects_) device_->stopEffect(id);
    effects_.clear();
}

void AudioEngine::pauseAllEffects() {
    forgetFinishedEffects();
    for (auto& [id, effect] : effects_) pauseEffect(id);
}

void AudioEngine::resumeAllEffects() {
    for (auto& [id, effect] : effects_) resumeEffect(id);
}

bool AudioEngine::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (path.empty()) return false;
    if (device_->preloadEffect(path)) return true;
    reportUnreadable(path);
    return false;
}

void AudioEngine::unloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) device_->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    forgetFinishedEffects();
    for (const auto& [id, effect] : effects_)
        device_->setEffectGain(id, effect.gain * effectsVolume_);
}

// ---- music ----

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    device_->stopMusic();
    musicState_ = MusicState::Stopped;
    musicPausedByPauseAll_ = false;
    const std::string path = resolve(file);
    if (path.empty()) return;
    device_->setMusicVolume(musicVolume_);
    if (!device_->playMusic(path, loop)) {
        reportUnreadable(path);
        return;
    }
    musicState_ = MusicState::Playing;
    musicPath_ = path;
    musicLoops_ = loop;
}

void AudioEngine::stopBackgroundMusic() {
    if (musicState_ != MusicState::Stopped) device_->stopMusic();
    musicState_ = MusicState::Stopped;
    musicPausedByPauseAll_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    noticeMusicEnd();
    musicPausedByPauseAll_ = false;
    if (musicState_ != MusicState::Playing) return;
    device_->pauseMusic();
    musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    musicPausedByPauseAll_ = false;
    if (musicState_ != MusicState::Paused) return;
    device_->resumeMusic();
    musicState_ = MusicState::Playing;
}

void AudioEngine::noticeMusicEnd() {
    if (musicState_ == MusicState::Playing && !device_->isMusicActive()) {
        musicState_ = MusicState::Stopped;
    }
}

bool AudioEngine::isBackgroundMusicPlaying() {
    noticeMusicEnd();
    return musicState_ == MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPaused() const { return musicState_ == MusicState::Paused; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    device_->setMusicVolume(musicVolume_);
}

// ---- both ----

void AudioEngine::pauseAll() {
    noticeMusicEnd();
    if (musicState_ == MusicState::Playing) {
        device_->pauseMusic();
        musicState_ = MusicState::Paused;
        musicPausedByPauseAll_ = true;
    }
    forgetFinishedEffects();
    for (auto& [id, effect] : effects_) {
        if (effect.paused) continue;
        effect.paused = true;
        effect.pausedByPauseAll = true;
        device_->pauseEffect(id);
    }
}

void AudioEngine::resumeAll() {
    if (musicPausedByPauseAll_ && musicState_ == MusicState::Paused) {
        device_->resumeMusic();
        musicState_ = MusicState::Playing;
    }
    musicPausedByPauseAll_ = false;
    for (auto& [id, effect] : effects_) {
        if (!effect.pausedByPauseAll) continue;
        effect.paused = false;
        effect.pausedByPauseAll = false;
        device_->resumeEffect(id);
    }
}

}  // namespace engine
