#include "engine/backend/SdlWindow.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SdlWindow: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Frames are paced by the host at the Director's interval, not by the display.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const Size design = Director::kDesignSize;
    // Open as large as fits in the usable area of the screen, never above 1:1.
    float scale = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, 0.92f * float(usable.w) / design.width,
                          0.92f * float(usable.h) / design.height});
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, int(design.width * scale),
                                       int(design.height * scale), SDL_WINDOW_RESIZABLE);
    if (!window->window_) {
        std::fprintf(stderr, "SdlWindow: %s\n", SDL_GetError());
        return nullptr;
    }
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!window->renderer_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, 0);
    if (!window->renderer_) {
        std::fprintf(stderr, "SdlWindow: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(window->renderer_, int(design.width), int(design.height));
    window->device_ = std::make_unique<SdlRenderDevice>(window->renderer_, design.height);
    RenderDevice::setCurrent(window->device_.get());
    return window;
}

SdlWindow::~SdlWindow() {
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::renderScene() {
    drawScene();
    SDL_RenderPresent(renderer_);
}

void SdlWindow::drawScene() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    device_->drawFrame([](DrawContext& context) { Director::getInstance()->drawScene(context); });
    device_->sdlContext().flush();
}

Vec2 SdlWindow::toDesign(float x, float y) const { return {x, Director::kDesignSize.height - y}; }

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    return info.name;
}

}  // namespace engine
