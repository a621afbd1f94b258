// The slash drawn where a blow lands: one of three slashes at random, or the
// critical slash, played once and faded out in 0.1 s, then removed.
#pragma once

#include <cstdint>

#include "engine/core/Animation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class Kougeki : public engine::Sprite {
public:
    static constexpr float kSlashFrameDelay = 0.04f;
    static constexpr float kCriticalFrameDelay = 0.08f;
    static constexpr float kFadeSeconds = 0.1f;

    // second is kept for the callers' sake; the slash does not use it.
    static engine::RefPtr<Kougeki> createKougeki(engine::Vec2 position, engine::Vec2 second,
                                                 bool critical);
    using engine::Sprite::init;
    bool init(engine::Vec2 position, engine::Vec2 second, bool critical);

    // Starts the slash on the first frame, fades it once it has played.
    void update(float dt) override;

    bool isCritical() const { return critical_ != 0; }
    engine::Animate* getSlashAnimation() const { return slash_.get(); }

private:
    int started_ = 0;
    uint8_t critical_ = 0;
    engine::Vec2 second_;
    engine::RefPtr<engine::Animate> slash_;
    double fadeElapsed_ = -1;  // negative until the fade begins
};
