// One TrueType font at one pixel size, as the render device opens it. Labels
// lay their text out with measureWidth and lineHeight and have each line
// rasterised by renderLine.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

class FontFace {
public:
    virtual ~FontFace() = default;
    // Distance between the baselines of two lines, in pixels.
    virtual int lineHeight() const = 0;
    // Width of the UTF-8 text drawn on one line, outline excluded.
    virtual int measureWidth(std::string_view utf8) = 0;
    // One line of text in colour; with outlineWidth > 0 it is ringed by an
    // outline of that many pixels (which adds 2 * outlineWidth to each side's
    // size). Nullopt for an empty line or a text the font cannot render.
    virtual std::optional<PixelImage> renderLine(std::string_view utf8, Color4B color,
                                                 int outlineWidth, Color4B outlineColor) = 0;
};

}  // namespace engine
