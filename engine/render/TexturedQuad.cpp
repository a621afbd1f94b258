#include "engine/render/TexturedQuad.h"

#include <utility>

namespace engine {

void TexturedQuad::build(Vertex2D (&out)[4], const AffineTransform& nodeToWorld,
                         const Texture2D& texture, Color4B color) const {
    float tw = texture.getPixelsWide() > 0 ? float(texture.getPixelsWide()) : 1.0f;
    float th = texture.getPixelsHigh() > 0 ? float(texture.getPixelsHigh()) : 1.0f;
    float regionW = rotated ? textureRect.size.height : textureRect.size.width;
    float regionH = rotated ? textureRect.size.width : textureRect.size.height;
    float left = textureRect.origin.x / tw, right = (textureRect.origin.x + regionW) / tw;
    float top = textureRect.origin.y / th, bottom = (textureRect.origin.y + regionH) / th;

    Vec2 uv[4];
    if (rotated) {
        // The shown picture's left edge runs along the region's top edge.
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, top};
        uv[3] = {right, bottom};
    } else {
        uv[0] = {left, bottom};
        uv[1] = {right, bottom};
        uv[2] = {left, top};
        uv[3] = {right, top};
    }
    if (flipX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    const Vec2 corners[4] = {{nodeRect.minX(), nodeRect.minY()},
                             {nodeRect.maxX(), nodeRect.minY()},
                             {nodeRect.minX(), nodeRect.maxY()},
                             {nodeRect.maxX(), nodeRect.maxY()}};
    for (int i = 0; i < 4; ++i) out[i] = {nodeToWorld.apply(corners[i]), uv[i], color};
}

}  // namespace engine
