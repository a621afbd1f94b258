// TitleArtwork: what the logo and eye-catch scenes share: the artwork layout
// added to their layer, shifted for a tablet, and the cross-fade into a new
// game scene.
#pragma once

#include "engine/core/Node.h"

class TitleArtwork {
public:
    static constexpr float kTabletShift = 106;

    // False when the layout is missing.
    static bool addTo(engine::Node* layer);
    // Cross-fades the running scene into a new game scene; false when none could be made.
    static bool handOverToGame();
};
