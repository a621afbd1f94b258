#pragma once

#include <cstddef>

#include "engine/render/PixelImage.h"

// What a scrolling backdrop layer shows where its two copies meet.
namespace content {

// The longest run of rows in which a column at the layer's wrap edge (the last two columns and
// the first two, read as one strip) stands out from the columns four pixels to either side of
// it while those two agree with each other: a vertical stroke or a darker or lighter column
// lying on the edge, which scrolls through the field as a line. The picture is judged over black
// and over white, so a column of missing coverage counts as well as one of ink.
int longestLineOnWrapEdge(const engine::PixelImage& layer);

}  // namespace content
