// Texture2D: a picture the render device can draw, with its pixel size.
// Without a render device (logic tests) a texture still knows its size, read
// from the file, but has no device handle and draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/OpaqueTiles.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Uploads the picture to the current device.
    static RefPtr<Texture2D> createWithImage(const PixelImage& image);
    // Decodes a picture file's bytes; null when they are not a picture.
    static RefPtr<Texture2D> createWithFileData(const std::vector<uint8_t>& bytes);
    // Takes over a handle the device already made (a render target).
    static RefPtr<Texture2D> adopt(RenderDevice* device, TextureHandle handle, int width,
                                   int height);
    ~Texture2D() override;
    Texture2D();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    TextureHandle handle() const { return handle_; }
    // Every pixel opaque, as known when the picture was decoded: such a
    // picture drawn at full opacity needs no blending and hides what is under it.
    bool isOpaque() const { return opaque_.whole(); }
    // Every pixel of the rectangle (pixels, origin top left) opaque, as far
    // as tiles of the picture tell (OpaqueTiles).
    bool isOpaqueIn(float left, float top, float right, float bottom) const {
        return opaque_.covers(left, top, right, bottom);
    }
    // Bytes of the decoded picture (width * height * 4).
    size_t decodedByteSize() const { return size_t(width_) * height_ * 4; }
    // Called by a device that goes away first: its textures keep their sizes
    // but lose their handles, so releasing them later is safe.
    static void forgetDevice(RenderDevice* device);

private:
    RenderDevice* device_ = nullptr;
    TextureHandle handle_ = 0;
    int width_ = 0;
    int height_ = 0;
    OpaqueTiles opaque_;
};

}  // namespace engine
