// The busy frame the drawing benchmarks measure: sprites from one sheet
// (some turned and mirrored), ten TrueType labels and a 456-particle
// system, built with a fixed seed on the current render device.
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace kk::bench {

struct BusyFrame {
    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::Node> sprites;  // the sprites' parent, for update()
    int spriteCount = 0;

    // Resources come from the project's res/ (the character sheet, the game's
    // font); false when they are not there.
    static bool prepareResources();
    static BusyFrame build(int spriteCount, bool withLabels = true, bool withParticles = true);
    // One frame of movement: every sprite drifts a little.
    void update(float dt);
};

}  // namespace kk::bench
