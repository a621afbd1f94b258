// The narrow drawing interface between the node tree and a renderer. Nodes
// describe what they look like through it; the render layer implements it
// (an SDL renderer, a software one for headless frames, or a recorder).
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Texture2D;  // defined by the render layer

enum class BlendMode { Alpha, Additive, PremultipliedAlpha, None };

struct Vertex2D {
    Vec2 position;  // design coordinates, origin bottom left
    Vec2 uv;        // normalised texture coordinates, origin top left
    Color4B color;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;
    // One textured quad, vertices in the order bottom-left, bottom-right,
    // top-left, top-right.
    virtual void drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) = 0;
    // A flat rectangle (0,0)-(size) under the given transform.
    virtual void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) = 0;

    // Until the matching popClip, drawing shows only inside worldRect (design
    // coordinates, origin bottom left) and inside every clip pushed before
    // it; where they do not overlap nothing shows. Pure, so that no context
    // can forget the clip and let a scrolling list spill over its frame.
    virtual void pushClip(const Rect& worldRect) = 0;
    // Ends the last pushed clip; without one it does nothing.
    virtual void popClip() = 0;
};

}  // namespace engine
