// The slash drawn where a blow lands: one of three slashes at random, or the
// critical slash, played once and faded out in 0.1 s, then removed. Slashes
// that come from a SlashPool go back to it when they are done, to be drawn
// again by a later blow.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Animation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class SlashPool;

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
    friend class SlashPool;
    enum Look { kSlash01, kSlash02, kSlash03, kCritslash, kLooks };

    // Everything a new slash at position starts with, the random look included.
    void place(engine::Vec2 position, engine::Vec2 second, bool critical);
    // The animation of a look, made the first time this slash shows it.
    engine::Animate* animationOf(Look look);
    // Makes every look's animation now, so that drawing the slash again makes none.
    void prepareLooks();
    void finish();

    int started_ = 0;
    uint8_t critical_ = 0;
    engine::Vec2 second_;
    engine::RefPtr<engine::Animate> slash_;
    double fadeElapsed_ = -1;  // negative until the fade begins
    std::array<engine::RefPtr<engine::Animate>, kLooks> looks_{};
    // The pool this slash returns to when done; none for a slash of its own.
    engine::RefPtr<SlashPool> pool_;
};
