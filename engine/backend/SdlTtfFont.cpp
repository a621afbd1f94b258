#include "engine/backend/SdlTtfFont.h"

#include <cstring>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {

SDL_Surface* renderText(TTF_Font* font, const std::string& text, Color4B color) {
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

}  // namespace

TTF_Font* SdlTtfFont::openFace(const std::string& file, int pixelSize) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), int(file.size()));
    // The face owns the stream and closes it; the bytes stay with the font.
    return stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
}

std::unique_ptr<SdlTtfFont> SdlTtfFont::open(const std::string& path, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto bytes = FileUtils::instance().getStringFromFile(path);
    if (!bytes) return nullptr;
    auto file = std::make_shared<const std::string>(std::move(*bytes));
    TTF_Font* font = openFace(*file, pixelSize);
    if (!font) return nullptr;
    return std::unique_ptr<SdlTtfFont>(new SdlTtfFont(font, std::move(file), pixelSize));
}

SdlTtfFont::~SdlTtfFont() {
    for (auto& [width, face] : outlined_)
        if (face) TTF_CloseFont(face);
    TTF_CloseFont(font_);
}

TTF_Font* SdlTtfFont::outlined(int width) {
    auto [it, added] = outlined_.try_emplace(width, nullptr);
    if (added) {
        it->second = openFace(*file_, pixelSize_);
        if (it->second) TTF_SetFontOutline(it->second, width);
    }
    return it->second;
}

int SdlTtfFont::lineHeight() const { return TTF_FontLineSkip(font_); }

int SdlTtfFont::measureWidth(std::string_view utf8) {
    if (utf8.empty()) return 0;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font_, std::string(utf8).c_str(), &width, &height) != 0) return 0;
    return width;
}

std::optional<PixelImage> SdlTtfFont::renderLine(std::string_view utf8, Color4B color,
                                                 int outlineWidth, Color4B outlineColor) {
    if (utf8.empty()) return std::nullopt;
    std::string text(utf8);
    SDL_Surface* inner = renderText(font_, text, color);
    if (!inner) return std::nullopt;
    SDL_Surface* result = inner;
    if (outlineWidth > 0) {
        SDL_Surface* outer = nullptr;
        if (TTF_Font* face = outlined(outlineWidth)) {
            outer = renderText(face, text, outlineColor);
        } else {
            TTF_SetFontOutline(font_, outlineWidth);
            outer = renderText(font_, text, outlineColor);
            TTF_SetFontOutline(font_, 0);
        }
        if (outer) {
            SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
            SDL_Rect at{outlineWidth, outlineWidth, inner->w, inner->h};
            SDL_BlitSurface(inner, nullptr, outer, &at);
            SDL_FreeSurface(inner);
            result = outer;
        }
    }
    PixelImage image(result->w, result->h);
    SDL_LockSurface(result);
    for (int y = 0; y < result->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<uint8_t*>(result->pixels) + y * result->pitch,
                    size_t(result->w) * 4);
    SDL_UnlockSurface(result);
    SDL_FreeSurface(result);
    return image;
}

}  // namespace engine
