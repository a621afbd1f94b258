/*
 * Builds sprites from files, sheet frame names, textures or frames, and draws the one frame each
 * holds. Every route that gives a sprite a frame ends in setSpriteFrame(RefPtr), which also sets
 * the content size; a bare texture is first wrapped in a frame that covers all of it. draw turns
 * the frame's trimming, rotation and mirroring into one textured quad.
 */
#include "engine/render/Sprite.h"

#include <cstdio>

#include "engine/core/Action.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(std::string_view file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        std::fprintf(stderr, "Sprite: no sprite frame named \"%.*s\"\n", int(name.size()),
                     name.data());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) return nullptr;
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->initWithSpriteFrame(std::move(frame))) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture) {
    return createWithSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    init();
    setSpriteFrame(std::move(frame));
    // The argument has been moved from by now, so success is judged by the member.
    return frame_ != nullptr;
}

void Sprite::setTexture(RefPtr<Texture2D> texture) {
    setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

void Sprite::setTexture(std::string_view file) {
    // When the picture cannot be loaded, the sprite keeps the frame it already shows.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) setTexture(texture);
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
    frame_ = std::move(frame);
    // A null frame empties the sprite but leaves its content size as it was.
    if (frame_) setContentSize(frame_->getOriginalSize());
}

void Sprite::setSpriteFrame(std::string_view frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        setSpriteFrame(frame);
}

void Sprite::displayFrame(Ref* frame) {
    // Anything that is not a SpriteFrame, null included, leaves the current frame in place.
    if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(spriteFrame);
}

void Sprite::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->getTexture()) return;
    // The rectangle has the size the picture is shown at even when it is stored turned, so the box
    // arithmetic below needs no swap of width and height.
    const Rect rect = frame_->getRect();
    const Size box = frame_->getOriginalSize();
    Vec2 origin = frame_->trimmedOrigin();
    // Mirroring is about the untrimmed box, so a trimmed frame keeps its place.
    if (isFlippedX()) origin.x = box.width - origin.x - rect.size.width;
    // In a box 100 high, a picture 40 high at y 10 moves to 100 - 10 - 40 = 50, so the gap of 10
    // passes from bottom to top.
    if (flippedY_) origin.y = box.height - origin.y - rect.size.height;
    TexturedQuad quad;
    quad.nodeRect = Rect(origin.x, origin.y, rect.size.width, rect.size.height);
    quad.textureRect = rect;
    quad.rotated = frame_->isRotated();
    quad.flipX = isFlippedX();
    quad.flipY = flippedY_;
    Color3B c = getDisplayedColor();
    Vertex2D vertices[4];
    quad.build(vertices, nodeToWorld, *frame_->getTexture(),
               {c.r, c.g, c.b, getDisplayedOpacity()});
    context.drawQuad(frame_->getTexture(), vertices, blend_);
}

}  // namespace engine
