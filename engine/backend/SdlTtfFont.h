// SdlTtfFont: a FontFace on SDL2_ttf. Lines are rendered anti-aliased
// ("blended"); an outline is a second rendering with TTF's outline stroke
// under the text.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/render/FontFace.h"

namespace engine {

class SdlTtfFont : public FontFace {
public:
    // Null when the file cannot be opened as a font.
    static std::unique_ptr<SdlTtfFont> open(const std::string& path, int pixelSize);
    ~SdlTtfFont() override;

    int lineHeight() const override;
    int measureWidth(std::string_view utf8) override;
    std::optional<PixelImage> renderLine(std::string_view utf8, Color4B color, int outlineWidth,
                                         Color4B outlineColor) override;

private:
    explicit SdlTtfFont(TTF_Font* font) : font_(font) {}
    TTF_Font* font_;
};

}  // namespace engine
