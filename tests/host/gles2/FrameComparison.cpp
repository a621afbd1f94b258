#include "tests/host/gles2/FrameComparison.h"

#include <algorithm>
#include <cstdlib>

namespace kk::testing {
namespace {

int largestChannelDifference(const uint8_t* p, const uint8_t* q) {
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

bool sameSize(const engine::PixelImage& a, const engine::PixelImage& b) {
    return a.width == b.width && a.height == b.height;
}

// Whether a's pixel at (x, y) has a match in b within reach.
bool hasMatch(const engine::PixelImage& a, const engine::PixelImage& b, int x, int y,
              FrameTolerance tolerance) {
    const uint8_t* p = a.pixel(x, y);
    for (int v = std::max(0, y - tolerance.reach); v <= std::min(b.height - 1, y + tolerance.reach);
         ++v)
        for (int u = std::max(0, x - tolerance.reach);
             u <= std::min(b.width - 1, x + tolerance.reach); ++u)
            if (largestChannelDifference(p, b.pixel(u, v)) <= tolerance.channel) return true;
    return false;
}

bool differs(const engine::PixelImage& a, const engine::PixelImage& b, int x, int y,
             FrameTolerance tolerance) {
    if (largestChannelDifference(a.pixel(x, y), b.pixel(x, y)) <= tolerance.channel) return false;
    return !hasMatch(a, b, x, y, tolerance) || !hasMatch(b, a, x, y, tolerance);
}

}  // namespace

FrameComparison compareFrames(const engine::PixelImage& a, const engine::PixelImage& b,
                              FrameTolerance tolerance) {
    FrameComparison result;
    result.pixels = std::max(a.width * a.height, b.width * b.height);
    if (!sameSize(a, b)) {
        result.differing = result.pixels;
        result.largest = 255;
        return result;
    }
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            result.largest =
                std::max(result.largest, largestChannelDifference(a.pixel(x, y), b.pixel(x, y)));
            result.differing += differs(a, b, x, y, tolerance);
        }
    return result;
}

engine::PixelImage differenceImage(const engine::PixelImage& a, const engine::PixelImage& b,
                                   FrameTolerance tolerance) {
    engine::PixelImage image(a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.pixel(x, y);
            uint8_t* out = image.pixel(x, y);
            for (int k = 0; k < 3; ++k) out[k] = uint8_t(p[k] / 4);
            if (!sameSize(a, b) || differs(a, b, x, y, tolerance))
                out[0] = 255, out[1] = 0, out[2] = 0;
            out[3] = 255;
        }
    return image;
}

}  // namespace kk::testing
