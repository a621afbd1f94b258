// RenderDevice: what the render layer needs from a graphics backend, and the
// only way it reaches one. A backend (the SDL window, the headless software
// renderer) implements it and installs itself as the current device; the
// render layer's textures, labels and render targets then go through it.
//
// Texture handles belong to the device that made them; 0 means "none".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DrawContext.h"
#include "engine/core/Math.h"
#include "engine/render/FontFace.h"
#include "engine/render/PixelImage.h"

namespace engine {

using TextureHandle = uintptr_t;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The device textures are made on; null when none is installed (logic
    // tests), in which case pictures keep their sizes but draw nothing.
    static RenderDevice* current();
    static void setCurrent(RenderDevice* device);
    // Called by a device as it goes: its textures lose their handles, and the
    // caches that hand pictures out (textures, sheet frames, bitmap fonts)
    // start again, so the next device loads them afresh instead of drawing
    // nothing.
    static void deviceGone(RenderDevice* device);

    // Decodes a picture file held in memory (PNG at least).
    virtual std::optional<PixelImage> decodeImage(const uint8_t* data, size_t size) = 0;
    // Writes the picture as an RGBA PNG file.
    virtual bool savePng(const PixelImage& image, const std::string& path) = 0;

    virtual TextureHandle createTexture(const PixelImage& image) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;

    // Null when the file is missing or not a font.
    virtual std::unique_ptr<FontFace> openFont(const std::string& path, int pixelSize) = 0;

    // An off-screen target of the given size. Between beginTarget and
    // endTarget, drawing through drawContext() lands in it, design origin at
    // its bottom left, one design unit per pixel.
    virtual TextureHandle createRenderTarget(int width, int height) = 0;
    virtual void beginTarget(TextureHandle target, Color4B clearColor) = 0;
    virtual void endTarget() = 0;
    // The target's pixels with straight alpha, top row first.
    virtual std::optional<PixelImage> readTarget(TextureHandle target) = 0;

    // Where nodes draw the current frame (or the current target).
    virtual DrawContext& drawContext() = 0;
};

}  // namespace engine
