/*
 * Judges each row of a layer at its wrap edge by comparing brightness across the seam, then
 * reports the longest unbroken run of marked rows.
 */
#include "LayerEdge.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int kSideDistance = 4;
constexpr double kStandsOut = 40;  // luminance steps, 0-255
constexpr double kSidesAgree = 20;

// Columns wrap but rows do not: in a layer 40 wide, x = -4 reads column 36.
double luminance(const engine::PixelImage& image, int x, int y, double background) {
    const int wrapped = ((x % image.width) + image.width) % image.width;
    const uint8_t* p = image.pixel(wrapped, y);
    const double a = p[3] / 255.0;
    auto over = [&](uint8_t c) { return c * a + background * (1 - a); };
    return 0.299 * over(p[0]) + 0.587 * over(p[1]) + 0.114 * over(p[2]);
}

// Both backgrounds are needed: a clear column in a black picture vanishes over black but stands
// out over white.
bool lineAt(const engine::PixelImage& image, int x, int y) {
    for (double background : {0.0, 255.0}) {
        const double left = luminance(image, x - kSideDistance, y, background);
        const double right = luminance(image, x + kSideDistance, y, background);
        const double middle = luminance(image, x, y, background);
        if (std::abs(left - right) < kSidesAgree &&
            std::abs(middle - (left + right) / 2) > kStandsOut)
            return true;
    }
    return false;
}

}  // namespace

int longestLineOnWrapEdge(const engine::PixelImage& layer) {
    const int edge[] = {layer.width - 2, layer.width - 1, 0, 1};
    int longest = 0;
    int run = 0;
    for (int y = 0; y < layer.height; ++y) {
        const bool line = std::any_of(std::begin(edge), std::end(edge),
                                      [&](int x) { return lineAt(layer, x, y); });
        // One unmarked row restarts the count, so strokes on rows 2-5 and 9-12 give 4, not 8.
        run = line ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace content
