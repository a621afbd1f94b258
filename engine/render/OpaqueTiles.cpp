#include "engine/render/OpaqueTiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

OpaqueTiles::OpaqueTiles(const PixelImage& image) {
    if (image.empty()) return;
    width_ = image.width;
    height_ = image.height;
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    std::vector<uint8_t> clear(size_t(columns_) * rows_, 0);
    bool any = false;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = image.pixel(0, y);
        for (int x = 0; x < width_; ++x)
            if (row[x * 4 + 3] != 255) {
                clear[size_t(y / kTile) * columns_ + x / kTile] = 1;
                any = true;
            }
    }
    whole_ = !any;
    if (whole_) return;
    const size_t stride = size_t(columns_) + 1;
    sums_.assign(stride * (size_t(rows_) + 1), 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            sums_[(r + 1) * stride + c + 1] = clear[size_t(r) * columns_ + c] +
                                              sums_[r * stride + c + 1] +
                                              sums_[(r + 1) * stride + c] - sums_[r * stride + c];
}

bool OpaqueTiles::covers(float left, float top, float right, float bottom) const {
    // Nothing lies beyond the picture's edges: a sampler holds to them.
    left = std::max(left, 0.0f);
    top = std::max(top, 0.0f);
    right = std::min(right, float(width_));
    bottom = std::min(bottom, float(height_));
    // NaN edges fail this as well.
    if (!(left < right && top < bottom)) return false;
    if (whole_) return true;
    const int c0 = int(left) / kTile, r0 = int(top) / kTile;
    const int c1 = (int(std::ceil(right)) + kTile - 1) / kTile;
    const int r1 = (int(std::ceil(bottom)) + kTile - 1) / kTile;
    const size_t stride = size_t(columns_) + 1;
    const uint32_t count = sums_[r1 * stride + c1] - sums_[r0 * stride + c1] -
                           sums_[r1 * stride + c0] + sums_[r0 * stride + c0];
    return count == 0;
}

}  // namespace engine
