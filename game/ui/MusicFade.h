// MusicFade: a timed action that takes the background music's volume from
// wherever it is when the action starts to a target over its duration, and
// can pause the music when it stops (at its end or when removed early). It
// runs on any node and fits in sequences like the engine's own actions. The
// volume is left at the target afterwards.
#pragma once

#include "engine/core/Action.h"

class MusicFade : public engine::ActionInterval {
public:
    static engine::RefPtr<MusicFade> create(float duration, float targetVolume, bool pauseAtEnd);
    bool initWithDuration(float duration, float targetVolume, bool pauseAtEnd);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;
    engine::RefPtr<engine::Action> clone() const override;

private:
    float targetVolume_ = 0;
    float startVolume_ = 0;
    bool pauseAtEnd_ = false;
};
