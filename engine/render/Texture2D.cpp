#include "engine/render/Texture2D.h"

#include <cstring>
#include <unordered_set>

namespace engine {

namespace {

// Width and height from a PNG's header, for textures made with no device.
bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
               (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return false;
    width = int(w);
    height = int(h);
    return true;
}

// Never destroyed: textures held by other static objects may be released
// after every static of this file is gone, at the very end of the process.
std::unordered_set<Texture2D*>& liveTextures() {
    static auto* textures = new std::unordered_set<Texture2D*>();
    return *textures;
}

}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

void Texture2D::forgetDevice(RenderDevice* device) {
    for (Texture2D* texture : liveTextures())
        if (texture->device_ == device) {
            texture->device_ = nullptr;
            texture->handle_ = 0;
        }
}

RefPtr<Texture2D> Texture2D::createWithImage(const PixelImage& image) {
    if (image.empty()) return nullptr;
    RefPtr<Texture2D> texture(new Texture2D());
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->opaque_ = OpaqueTiles(image);
    texture->device_ = RenderDevice::current();
    if (texture->device_) {
        texture->handle_ = texture->device_->createTexture(image);
        if (!texture->handle_) return nullptr;
    }
    return texture;
}

RefPtr<Texture2D> Texture2D::createWithFileData(const std::vector<uint8_t>& bytes) {
    RenderDevice* device = RenderDevice::current();
    if (!device) {
        int w = 0, h = 0;
        if (!readPngSize(bytes, w, h)) return nullptr;
        return adopt(nullptr, 0, w, h);
    }
    auto image = device->decodeImage(bytes.data(), bytes.size());
    if (!image) return nullptr;
    return createWithImage(*image);
}

RefPtr<Texture2D> Texture2D::adopt(RenderDevice* device, TextureHandle handle, int width,
                                   int height) {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->device_ = device;
    texture->handle_ = handle;
    texture->width_ = width;
    texture->height_ = height;
    return texture;
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (device_ && handle_) device_->destroyTexture(handle_);
}

}  // namespace engine
