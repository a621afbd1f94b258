// The "critical" mark a fighter shows over itself after a critical blow: it
// jumps once (30 up, 50 high, 0.5 s), fades out in 0.3 s and removes itself.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class CriticalPopup : public engine::Sprite {
public:
    static constexpr const char* kPicture = "crit_effect.png";
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;

    // At position in its parent's space; null when the picture is missing.
    static engine::RefPtr<CriticalPopup> create(engine::Vec2 position);
    using engine::Sprite::init;
    bool init(engine::Vec2 position);
};
