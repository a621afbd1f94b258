/*
 * Builds frames that hold a reference to their texture, and works out where a trimmed picture sits
 * in its untrimmed box.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture2D> texture, Rect rect, bool rotated,
                                        Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture2D> texture) {
    if (!texture) return nullptr;
    // The size is read first because the next line moves the texture away.
    Size size = texture->getContentSize();
    return create(std::move(texture), Rect(0, 0, size.width, size.height), false, {}, size);
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture2D> texture, Rect rect) {
    return create(std::move(texture), rect, false, {}, rect.size);
}

Vec2 SpriteFrame::trimmedOrigin() const {
    // Half the trimmed-off space plus the centre offset: original width 100, trimmed width 60 and
    // offset 5 give (100 - 60) / 2 + 5 = 25.
    return {(originalSize_.width - rect_.size.width) / 2 + offset_.x,
            (originalSize_.height - rect_.size.height) / 2 + offset_.y};
}

}  // namespace engine
