// SpriteFrame: one picture inside a texture (a sheet): its rectangle in the
// texture, whether the packer stored it turned 90 degrees clockwise, and the
// trimming: the untrimmed size and the offset of the trimmed rectangle's
// centre from the untrimmed centre (y up).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // rect: where the picture is in the texture, with the size it is shown at
    // (for a rotated frame the texture region is rect's height wide).
    static RefPtr<SpriteFrame> create(RefPtr<Texture2D> texture, Rect rect, bool rotated,
                                      Vec2 offset, Size originalSize);
    // The whole texture, or a rectangle of it, untrimmed.
    static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture2D> texture);
    static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture2D> texture, Rect rect);

    Texture2D* getTexture() const { return texture_.get(); }
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    // Bottom-left of the trimmed picture inside the untrimmed box.
    Vec2 trimmedOrigin() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
