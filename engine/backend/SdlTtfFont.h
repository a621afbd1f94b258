// SdlTtfFont: a FontFace on SDL2_ttf. Lines are rendered anti-aliased
// ("blended"); an outline is a second rendering with TTF's outline stroke
// under the text, from a face of its own per outline width: changing a
// face's outline throws away the glyphs it has rendered, so one face
// switched back and forth would load and stroke every glyph anew each time.
// The font file is read once through the file layer (an asset of the app's
// package on the phone) and every face reads it from memory.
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
    SdlTtfFont(TTF_Font* font, std::shared_ptr<const std::string> file, int pixelSize)
        : font_(font), file_(std::move(file)), pixelSize_(pixelSize) {}
    // A face of the file's bytes at that size; null when they are no font.
    static TTF_Font* openFace(const std::string& file, int pixelSize);
    // The face stroked at that width, opened on first use; null when it
    // cannot be opened (the plain face is stroked for the line instead).
    TTF_Font* outlined(int width);

    TTF_Font* font_;
    // The faces read from these bytes for as long as they are open.
    std::shared_ptr<const std::string> file_;
    int pixelSize_;
    std::map<int, TTF_Font*> outlined_;
};

}  // namespace engine
