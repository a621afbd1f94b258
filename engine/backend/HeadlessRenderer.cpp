#include "engine/backend/HeadlessRenderer.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height) : width_(width), height_(height) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    device_ = std::make_unique<SdlRenderDevice>(renderer_, float(height));
    previous_ = RenderDevice::current();
    RenderDevice::setCurrent(device_.get());
}

HeadlessRenderer::~HeadlessRenderer() {
    if (device_) {
        bool wasCurrent = RenderDevice::current() == device_.get();
        device_.reset();
        if (wasCurrent) RenderDevice::setCurrent(previous_);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessRenderer::clear(Color4B color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void HeadlessRenderer::renderScene(Color4B clearColor) {
    if (!device_) return;
    clear(clearColor);
    Director::getInstance()->drawScene(device_->drawContext());
    device_->sdlContext().flush();
    SDL_RenderFlush(renderer_);
}

void HeadlessRenderer::renderNode(Node* tree, Color4B clearColor) {
    if (!device_ || !tree) return;
    clear(clearColor);
    Node* parent = tree->getParent();
    tree->visit(device_->drawContext(),
                parent ? parent->getNodeToWorldTransform() : AffineTransform{},
                parent ? parent->getDisplayedOpacity() : 255,
                parent ? parent->getDisplayedColor() : Color3B::WHITE);
    device_->sdlContext().flush();
    SDL_RenderFlush(renderer_);
}

PixelImage HeadlessRenderer::frame() {
    if (!device_) return {};
    auto image = device_->readCurrentTarget();
    return image ? std::move(*image) : PixelImage{};
}

Color4B HeadlessRenderer::pixelAt(float x, float y) {
    int px = int(std::floor(x)), py = height_ - 1 - int(std::floor(y));
    if (!device_ || px < 0 || py < 0 || px >= width_ || py >= height_) return {0, 0, 0, 0};
    device_->sdlContext().flush();
    SDL_RenderFlush(renderer_);
    const uint8_t* p =
        static_cast<const uint8_t*>(surface_->pixels) + py * surface_->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool HeadlessRenderer::saveFrame(const std::string& path) {
    if (!device_) return false;
    return device_->savePng(frame(), path);
}

}  // namespace engine
