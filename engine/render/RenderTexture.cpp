/*
 * Draws node trees into an off-screen device target and lets the result be shown, read back or
 * saved. create ties together the target, a texture over it and a sprite over that texture, all on
 * the device that is current at that moment; later calls go to that stored device. Trees are drawn
 * only between beginWithClear and end, which drawing_ tracks.
 */
#include "engine/render/RenderTexture.h"

#include <cstdio>

#include "engine/core/Action.h"
#include "engine/io/FileUtils.h"

namespace engine {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    RenderDevice* device = RenderDevice::current();
    if (!device || width <= 0 || height <= 0) return nullptr;
    TextureHandle target = device->createRenderTarget(width, height);
    if (!target) return nullptr;
    RefPtr<RenderTexture> picture = makeRef<RenderTexture>();
    picture->device_ = device;
    picture->texture_ = Texture2D::adopt(device, target, width, height);
    picture->sprite_ = Sprite::createWithTexture(picture->texture_);
    // What was blended into the target holds colour already multiplied by coverage.
    picture->sprite_->setBlendMode(BlendMode::PremultipliedAlpha);
    picture->setContentSize(Size(float(width), float(height)));
    return picture;
}

void RenderTexture::begin() { beginWithClear({0, 0, 0, 0}); }

void RenderTexture::beginWithClear(Color4B color) {
    // A second begin before end is ignored: the target is not cleared again and the new colour is
    // not used.
    if (drawing_) return;
    device_->beginTarget(texture_->handle(), color);
    drawing_ = true;
}

DrawContext& RenderTexture::getDrawContext() { return device_->drawContext(); }

void RenderTexture::visit(Node* tree) {
    if (!tree || !drawing_) return;
    Node* parent = tree->getParent();
    // The tree is handed its parent's transform, opacity and colour; one without a parent starts
    // from identity, fully opaque and white.
    AffineTransform parentToWorld = parent ? parent->getNodeToWorldTransform() : AffineTransform{};
    AffineTransform toPicture;
    toPicture.tx = -captureOrigin_.x;
    toPicture.ty = -captureOrigin_.y;
    // The shift comes after the parent's transform: with capture origin (100, 0), world point
    // (130, 20) lands at (30, 20).
    parentToWorld = toPicture.concat(parentToWorld);
    uint8_t opacity = parent ? parent->getDisplayedOpacity() : 255;
    Color3B color = parent ? parent->getDisplayedColor() : Color3B::WHITE;
    tree->visit(device_->drawContext(), parentToWorld, opacity, color);
}

void RenderTexture::end() {
    if (!drawing_) return;
    device_->endTarget();
    drawing_ = false;
}

std::optional<PixelImage> RenderTexture::readPixels() const {
    return device_->readTarget(texture_->handle());
}

bool RenderTexture::saveToFile(const std::string& fileName, SaveCallback callback) {
    std::string path = FileUtils::instance().getWritablePath() + fileName;
    auto pixels = readPixels();
    if (!pixels || !device_->savePng(*pixels, path)) {
        std::fprintf(stderr, "RenderTexture: could not save \"%s\"\n", path.c_str());
        return false;
    }
    if (callback) callback(this, path);
    return true;
}

}  // namespace engine
