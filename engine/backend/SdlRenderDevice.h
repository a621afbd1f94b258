// SdlRenderDevice: the render layer's RenderDevice on one SDL_Renderer (a
// window's or a software one's). Pictures are decoded and saved with
// SDL2_image, fonts opened with SDL2_ttf, and drawing goes through its
// SdlDrawContext. Textures still alive when the device goes are detached
// from it, so releasing them afterwards is harmless.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/backend/SdlDrawContext.h"
#include "engine/render/FrameCuller.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class SdlRenderDevice : public RenderDevice {
public:
    // Pictures larger than this on a side are refused, as no renderer takes them.
    static constexpr int kMaxTextureSide = 8192;

    // designHeight: the height of the default target in design units.
    SdlRenderDevice(SDL_Renderer* renderer, float designHeight);
    ~SdlRenderDevice() override;

    std::optional<PixelImage> decodeImage(const uint8_t* data, size_t size) override;
    bool savePng(const PixelImage& image, const std::string& path) override;
    TextureHandle createTexture(const PixelImage& image) override;
    void destroyTexture(TextureHandle texture) override;
    std::unique_ptr<FontFace> openFont(const std::string& path, int pixelSize) override;
    TextureHandle createRenderTarget(int width, int height) override;
    void beginTarget(TextureHandle target, Color4B clearColor) override;
    void endTarget() override;
    std::optional<PixelImage> readTarget(TextureHandle target) override;
    DrawContext& drawContext() override { return context_; }

    SdlDrawContext& sdlContext() { return context_; }
    // Draws a frame onto the default target: what draw puts into its context
    // goes through the frame culler, or, with culling off, all of it as it
    // comes (the same picture, for comparing).
    void drawFrame(const std::function<void(DrawContext&)>& draw);
    void setCulling(bool on) { culling_ = on; }
    bool isCulling() const { return culling_; }
    // What the culler passed on of the last frame drawn through it.
    const FrameCuller::Stats& cullStats() const { return culler_.stats(); }
    SDL_Renderer* renderer() const { return renderer_; }
    // The pixels of what the renderer currently draws into (a target, or a
    // default target without a logical size).
    std::optional<PixelImage> readCurrentTarget();
    static SDL_Texture* sdlTexture(TextureHandle handle) {
        return reinterpret_cast<SDL_Texture*>(handle);
    }

private:
    struct SavedTarget {
        SDL_Texture* texture;
        float height;
        ClipStack clips;  // in that target's coordinates
    };
    SDL_Renderer* renderer_;
    SdlDrawContext context_;
    FrameCuller culler_;
    bool culling_ = true;
    std::vector<SavedTarget> targets_;
};

}  // namespace engine
