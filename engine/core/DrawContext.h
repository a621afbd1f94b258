// The narrow drawing interface between the node tree and a renderer. Nodes
// describe what they look like through it; the render layer implements it
// (an SDL renderer, a software one for headless frames, or a recorder).
#pragma once

#include <cstdint>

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
    // Ends the last pushed clip of the innermost layer; without one it does
    // nothing.
    virtual void popClip() = 0;

    // Until the matching popLayer, drawing is composed off screen into a
    // picture of its own, which popLayer lays on what lies below as one
    // picture: where the layer's own drawing overlaps, only its top shows,
    // blended once. The clips in force still cut the layer's drawing; clips
    // pushed inside a layer end with it. Layers nest. Pure, like the clip
    // pair, so that no context can forget it and let a fading scene show its
    // own lower parts through its upper ones.
    // False when this context cannot compose off screen: drawing then goes
    // straight through until popLayer (still due), which lays nothing more on,
    // so the caller may fade node by node instead.
    virtual bool pushLayer() = 0;
    // Ends the last pushed layer and lays it on at opacity (255: exactly as
    // if drawn directly; 0: not at all); without one it does nothing.
    virtual void popLayer(uint8_t opacity) = 0;
};

}  // namespace engine
