// OpaqueTiles: which parts of a picture are wholly opaque, kept in tiles of
// 8 x 8 pixels, so that whether a rectangle of it is opaque (the middle of a
// nine-slice panel, say) answers in constant time. The answer is cautious: a
// tile the rectangle only touches counts whole.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

class OpaqueTiles {
public:
    static constexpr int kTile = 8;

    explicit OpaqueTiles(const PixelImage& image);
    OpaqueTiles() = default;

    // Every pixel of the picture is opaque.
    bool whole() const { return whole_; }
    // Every pixel between these edges (in pixels, origin top left; cut to
    // the picture) is opaque.
    bool covers(float left, float top, float right, float bottom) const;

private:
    int columns_ = 0, rows_ = 0;
    int width_ = 0, height_ = 0;
    bool whole_ = false;
    // Summed counts of the tiles that are not wholly opaque, (columns + 1)
    // by (rows + 1): the count inside any block of tiles in four reads.
    std::vector<uint32_t> sums_;
};

}  // namespace engine
