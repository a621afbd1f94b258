// SdlTtfFont: a FontFace on SDL2_ttf. Lines are rendered anti-aliased
// ("blended"); an outline is a second rendering with TTF's outline stroke
// under the text, from a face of its own per outline width: changing a
// face's outline throws away the glyphs it has rendered, so one face
// switched back and forth would load and stroke every glyph anew each time.
#pragma once

#include <SDL_ttf.h>

#include <map>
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
    SdlTtfFont(TTF_Font* font, std::string path, int pixelSize)
        : font_(font), path_(std::move(path)), pixelSize_(pixelSize) {}
    // The face stroked at that width, opened on first use; null when it
    // cannot be opened (the plain face is stroked for the line instead).
    TTF_Font* outlined(int width);

    TTF_Font* font_;
    std::string path_;
    int pixelSize_;
    std::map<int, TTF_Font*> outlined_;
};

}  // namespace engine
