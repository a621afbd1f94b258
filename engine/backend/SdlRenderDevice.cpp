#include "engine/backend/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/backend/SdlTtfFont.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::optional<PixelImage> toImage(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// A PNG says its size in its first chunk: refuse an oversized one before
// the decoder allocates for it.
bool pngTooLarge(const uint8_t* data, size_t size, int maxSide) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(data, signature, 8) != 0) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) |
               (uint32_t(data[at + 2]) << 8) | uint32_t(data[at + 3]);
    };
    return be32(16) > uint32_t(maxSide) || be32(20) > uint32_t(maxSide);
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, float designHeight)
    : renderer_(renderer), context_(renderer, designHeight) {
    // Initialised once for the process: fonts and pictures may outlive a device.
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG);
        return TTF_WasInit() || TTF_Init() == 0;
    }();
    (void)initialised;
}

SdlRenderDevice::~SdlRenderDevice() { RenderDevice::deviceGone(this); }

std::optional<PixelImage> SdlRenderDevice::decodeImage(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) return std::nullopt;
    if (pngTooLarge(data, size, kMaxTextureSide)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) return std::nullopt;
    std::optional<PixelImage> image;
    if (surface->w <= kMaxTextureSide && surface->h <= kMaxTextureSide) image = toImage(surface);
    SDL_FreeSurface(surface);
    return image;
}

bool SdlRenderDevice::savePng(const PixelImage& image, const std::string& path) {
    if (image.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

TextureHandle SdlRenderDevice::createTexture(const PixelImage& image) {
    if (image.empty() || image.width > kMaxTextureSide || image.height > kMaxTextureSide) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return 0;
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return reinterpret_cast<TextureHandle>(texture);
}

void SdlRenderDevice::drawFrame(const std::function<void(DrawContext&)>& draw) {
    if (!culling_) {
        draw(context_);
        return;
    }
    // The design area the default target shows (SDL cuts drawing at its edges).
    int width = 0, height = 0;
    SDL_RenderGetLogicalSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetRendererOutputSize(renderer_, &width, &height);
    culler_.begin(context_,
                  Rect(0, context_.targetHeight() - float(height), float(width), float(height)));
    draw(culler_);
    culler_.finish();
}

void SdlRenderDevice::destroyTexture(TextureHandle texture) {
    if (!texture) return;
    context_.flush();  // a pending batch may still use it
    SDL_DestroyTexture(sdlTexture(texture));
}

std::unique_ptr<FontFace> SdlRenderDevice::openFont(const std::string& path, int pixelSize) {
    return SdlTtfFont::open(path, pixelSize);
}

TextureHandle SdlRenderDevice::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return reinterpret_cast<TextureHandle>(texture);
}

void SdlRenderDevice::beginTarget(TextureHandle target, Color4B clearColor) {
    // A clip of the drawing around this (a scrolling list, say) is in the
    // other target's coordinates: the picture starts unclipped.
    targets_.push_back(
        {SDL_GetRenderTarget(renderer_), context_.targetHeight(), context_.takeClips()});
    SDL_Texture* texture = sdlTexture(target);
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &height);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
    context_.setTargetHeight(float(height));
}

void SdlRenderDevice::endTarget() {
    context_.flush();
    if (targets_.empty()) return;
    // Clips and layers the picture's drawing left pushed end with it.
    SDL_SetRenderTarget(renderer_, targets_.back().texture);
    context_.setTargetHeight(targets_.back().height);
    context_.restoreClips(std::move(targets_.back().clips));
    targets_.pop_back();
}

std::optional<PixelImage> SdlRenderDevice::readCurrentTarget() {
    context_.flush();
    int width = 0, height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0) return std::nullopt;
    PixelImage image(width, height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0)
        return std::nullopt;
    return image;
}

std::optional<PixelImage> SdlRenderDevice::readTarget(TextureHandle target) {
    // SDL forgets the clip of a texture target it leaves: put it back after.
    ClipStack held = context_.takeClips();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, sdlTexture(target));
    auto image = readCurrentTarget();
    SDL_SetRenderTarget(renderer_, previous);
    context_.restoreClips(std::move(held));
    if (!image) return image;
    // Blending onto a cleared target leaves colour multiplied by coverage
    // (SDL's blend adds src * a to dst * (1 - a), alpha likewise): divide it
    // back out so the picture has the straight alpha a PNG expects.
    for (size_t i = 0; i < image->rgba.size(); i += 4) {
        unsigned alpha = image->rgba[i + 3];
        if (alpha == 0 || alpha == 255) continue;
        for (size_t k = 0; k < 3; ++k)
            image->rgba[i + k] =
                uint8_t(std::min(255u, (image->rgba[i + k] * 255u + alpha / 2) / alpha));
    }
    return image;
}

}  // namespace engine
