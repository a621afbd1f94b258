/*
 * Moves the music volume in a straight line from its value at the start to a target, as the engine
 * calls startWithTarget, update and finally stop.
 */
#include "game/ui/MusicFade.h"

#include "engine/audio/AudioEngine.h"

engine::RefPtr<MusicFade> MusicFade::create(float duration, float targetVolume, bool pauseAtEnd) {
    engine::RefPtr<MusicFade> fade(new MusicFade);
    if (!fade->initWithDuration(duration, targetVolume, pauseAtEnd)) return nullptr;
    return fade;
}

bool MusicFade::initWithDuration(float duration, float targetVolume, bool pauseAtEnd) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    targetVolume_ = targetVolume;
    pauseAtEnd_ = pauseAtEnd;
    return true;
}

void MusicFade::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Read at the start, not in create, so a fade later in a sequence begins from the volume left
    // by then.
    startVolume_ = engine::AudioEngine::instance().getBackgroundMusicVolume();
}

void MusicFade::update(float t) {
    // From 0.8 to 0.2, t = 0.5 sets 0.5.
    engine::AudioEngine::instance().setBackgroundMusicVolume(startVolume_ +
                                                             t * (targetVolume_ - startVolume_));
}

void MusicFade::stop() {
    if (pauseAtEnd_) engine::AudioEngine::instance().pauseBackgroundMusic();
    engine::ActionInterval::stop();
}

engine::RefPtr<engine::Action> MusicFade::clone() const {
    // startVolume_ is not carried over; the copy reads its own when it starts.
    return create(duration_, targetVolume_, pauseAtEnd_);
}
