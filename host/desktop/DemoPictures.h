// DemoPictures: pictures the demonstration scene draws when the game's art
// is not there yet: a small sheet of coloured figures (frames "demo_0" ..
// "demo_3", the last stored rotated as packers do) and a soft round dot for
// particles, made in memory.
#pragma once

#include "engine/render/Texture2D.h"

namespace kk::desktop {

class DemoPictures {
public:
    static constexpr int kFrameCount = 4;
    // Registers the frames with the sprite frame cache (once).
    static void registerFrames();
    static engine::RefPtr<engine::Texture2D> particleDot();
};

}  // namespace kk::desktop
