// TexturedQuad: the four vertices of a rectangle of a texture drawn at a
// rectangle of a node, in world space, with the texture coordinates for a
// frame that may be stored rotated and may be shown mirrored.
#pragma once

#include "engine/core/DrawContext.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct TexturedQuad {
    Rect nodeRect;         // where it lands, in node space (y up)
    Rect textureRect;      // pixels in the texture, at the size shown
    bool rotated = false;  // stored 90 degrees clockwise in the texture
    bool flipX = false;
    bool flipY = false;

    // Vertices bottom-left, bottom-right, top-left, top-right.
    void build(Vertex2D (&out)[4], const AffineTransform& nodeToWorld, const Texture2D& texture,
               Color4B color) const;
};

}  // namespace engine
