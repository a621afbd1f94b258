#include "engine/backend/HeadlessRenderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
HeadlessRenderer::SaveCheck& saveCheck() {
    static HeadlessRenderer::SaveCheck check;
    return check;
}
}  // namespace

void HeadlessRenderer::setSaveCheck(SaveCheck check) { saveCheck() = std::move(check); }

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : width_(width), height_(height), designHeight_(float(height)) {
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

void HeadlessRenderer::showDesignArea(Size design) {
    if (!device_ || !(design.width >= 1 && design.height >= 1)) return;
    SDL_RenderSetLogicalSize(renderer_, int(design.width), int(design.height));
    designHeight_ = float(int(design.height));
    device_->sdlContext().setTargetHeight(designHeight_);
}

void HeadlessRenderer::finishDrawing() {
    device_->sdlContext().flush();
    SDL_RenderFlush(renderer_);
}

void HeadlessRenderer::clear(Color4B color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void HeadlessRenderer::renderScene(Color4B clearColor) {
    if (!device_) return;
    clear(clearColor);
    device_->drawFrame([](DrawContext& context) { Director::getInstance()->drawScene(context); });
    finishDrawing();
    lastSceneClear_ = clearColor;
}

std::optional<PixelImage> HeadlessRenderer::sceneDrawnWhole() {
    if (!device_ || !lastSceneClear_) return std::nullopt;
    const bool culling = device_->isCulling();
    device_->setCulling(false);
    renderScene(*lastSceneClear_);
    device_->setCulling(culling);
    return frame();
}

void HeadlessRenderer::renderNode(Node* tree, Color4B clearColor) {
    if (!device_ || !tree) return;
    clear(clearColor);
    Node* parent = tree->getParent();
    device_->drawFrame([&](DrawContext& context) {
        tree->visit(context, parent ? parent->getNodeToWorldTransform() : AffineTransform{},
                    parent ? parent->getDisplayedOpacity() : 255,
                    parent ? parent->getDisplayedColor() : Color3B::WHITE);
    });
    finishDrawing();
    lastSceneClear_.reset();
}

PixelImage HeadlessRenderer::frame() {
    if (!device_) return {};
    if (SDL_GetRenderTarget(renderer_)) {
        auto image = device_->readCurrentTarget();
        return image ? std::move(*image) : PixelImage{};
    }
    // Straight from the surface: SDL would read only the area inside the borders.
    finishDrawing();
    PixelImage image(width_, height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.pixel(0, y),
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    size_t(width_) * 4);
    return image;
}

Color4B HeadlessRenderer::pixelAt(float x, float y) {
    if (!device_) return {0, 0, 0, 0};
    // The viewport is in design units, the scale from design units to pixels.
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    double column = std::floor((double(viewport.x) + x) * scaleX);
    // A point on a row boundary reads the row above it.
    double row = std::ceil((double(viewport.y) + designHeight_ - y) * scaleY) - 1;
    if (!(column >= 0 && row >= 0 && column < width_ && row < height_)) return {0, 0, 0, 0};
    int px = int(column), py = int(row);
    finishDrawing();
    const uint8_t* p =
        static_cast<const uint8_t*>(surface_->pixels) + py * surface_->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool HeadlessRenderer::saveFrame(const std::string& path) {
    if (!device_) return false;
    if (saveCheck()) saveCheck()(*this, path);
    return device_->savePng(frame(), path);
}

}  // namespace engine
