// Two frames of one state from different renderers, held side by side: how
// many pixels differ by more than rounding, and a picture of where.
#pragma once

#include "engine/render/PixelImage.h"

namespace kk::testing {

struct FrameTolerance {
    // The largest difference in any colour channel that is still rounding.
    int channel = 0;
    // How far (in pixels, either way) a pixel may find its match in the other
    // frame: renderers that rasterise edges and sample scaled pictures by
    // their own rules move an edge's pixels by one.
    int reach = 0;
};

struct FrameComparison {
    int pixels = 0;
    // Pixels with no match in the other frame within the tolerance.
    int differing = 0;
    // The largest difference of any channel between pixels at the same place.
    int largest = 0;
    double differingShare() const { return pixels ? double(differing) / pixels : 0.0; }
};

// Colour only: a window's alpha is not shown. A pixel differs when no pixel
// of the other frame within reach matches it, or when it matches none of the
// other's pixels within reach of that one. Frames of different sizes compare
// as wholly different.
FrameComparison compareFrames(const engine::PixelImage& a, const engine::PixelImage& b,
                              FrameTolerance tolerance);

// `a` dimmed, with the pixels that differ beyond the tolerance in full red.
engine::PixelImage differenceImage(const engine::PixelImage& a, const engine::PixelImage& b,
                                   FrameTolerance tolerance);

}  // namespace kk::testing
