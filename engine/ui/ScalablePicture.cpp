#include "engine/ui/ScalablePicture.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturedQuad.h"

namespace engine::ui {
namespace {

// Splits a length into (start cap, middle, end cap) for a box of `target`:
// the caps keep their size while they fit and shrink in proportion when not.
void splitLength(float capStart, float capEnd, float target, float out[3]) {
    float caps = capStart + capEnd;
    float shrink = caps > target && caps > 0 ? target / caps : 1.0f;
    out[0] = capStart * shrink;
    out[2] = capEnd * shrink;
    out[1] = std::max(0.0f, target - out[0] - out[2]);
}

}  // namespace

bool ScalablePicture::load(std::string_view name, PictureSource source) {
    frame_.reset();
    if (name.empty()) return false;
    if (source == PictureSource::SheetFrame) {
        frame_ = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    } else if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
        frame_ = SpriteFrame::createWithTexture(texture);
    }
    return !empty();
}

Size ScalablePicture::naturalSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

void ScalablePicture::draw(DrawContext& context, const AffineTransform& nodeToWorld, Size box,
                           Color4B color) const {
    if (!frame_ || !frame_->getTexture() || box.width <= 0 || box.height <= 0) return;
    const Size picture = frame_->getRect().size;
    if (!scale9_) {
        drawPiece(context, nodeToWorld, Rect(0, 0, picture.width, picture.height),
                  Rect(0, 0, box.width, box.height), color);
        return;
    }
    Rect centre = capInsets_;
    if (centre.size.width <= 0 || centre.size.height <= 0)
        centre = Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    // Insets that run past the picture are held inside it.
    float cx = std::clamp(centre.minX(), 0.0f, picture.width);
    float cy = std::clamp(centre.minY(), 0.0f, picture.height);
    float cw = std::clamp(centre.size.width, 0.0f, picture.width - cx);
    float ch = std::clamp(centre.size.height, 0.0f, picture.height - cy);

    // Source columns and rows in picture pixels, rows from the top.
    const float srcX[3] = {0, cx, cx + cw};
    const float srcW[3] = {cx, cw, picture.width - cx - cw};
    const float srcY[3] = {0, cy, cy + ch};
    const float srcH[3] = {cy, ch, picture.height - cy - ch};
    float dstW[3], dstH[3];
    splitLength(srcW[0], srcW[2], box.width, dstW);
    splitLength(srcH[0], srcH[2], box.height, dstH);

    float top = box.height;
    for (int row = 0; row < 3; ++row) {
        float left = 0;
        for (int col = 0; col < 3; ++col) {
            if (srcW[col] > 0 && srcH[row] > 0 && dstW[col] > 0 && dstH[row] > 0)
                drawPiece(context, nodeToWorld, Rect(srcX[col], srcY[row], srcW[col], srcH[row]),
                          Rect(left, top - dstH[row], dstW[col], dstH[row]), color);
            left += dstW[col];
        }
        top -= dstH[row];
    }
}

void ScalablePicture::drawPiece(DrawContext& context, const AffineTransform& nodeToWorld,
                                Rect source, Rect target, Color4B color) const {
    const Rect frameRect = frame_->getRect();
    TexturedQuad quad;
    quad.nodeRect = target;
    quad.rotated = frame_->isRotated();
    if (quad.rotated) {
        // Stored turned clockwise: the shown picture's x runs down the stored
        // region and its y (from the bottom) runs along it from the left.
        float fromBottom = frameRect.size.height - source.minY() - source.size.height;
        quad.textureRect = Rect(frameRect.minX() + fromBottom, frameRect.minY() + source.minX(),
                                source.size.width, source.size.height);
    } else {
        quad.textureRect = Rect(frameRect.minX() + source.minX(), frameRect.minY() + source.minY(),
                                source.size.width, source.size.height);
    }
    Vertex2D vertices[4];
    quad.build(vertices, nodeToWorld, *frame_->getTexture(), color);
    context.drawQuad(frame_->getTexture(), vertices, BlendMode::Alpha);
}

}  // namespace engine::ui
