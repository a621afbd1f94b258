// FrameCuller: a DrawContext that holds a frame's drawing and passes on only
// what can show. A quad or flat rectangle that lies wholly under an opaque
// one drawn after it, that lies wholly outside the screen or its clip, or
// that is wholly transparent, is not sent; an opaque picture drawn at full
// opacity goes without blending. The picture that comes out is the one the
// whole list would have drawn.
//
// Opaque over a rectangle: a flat rectangle or a picture whose every pixel is
// opaque (Texture2D::isOpaque), square to the screen, at full opacity and
// alpha- or un-blended. It hides what lies under it a little inside its
// edges, so that no rounding of an edge pixel can tell.
//
// Layers end a stretch: what was drawn before one opens or closes goes out
// first, so a layer's own drawing never hides what lies below the layer.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/DrawContext.h"
#include "engine/render/ClipStack.h"

namespace engine {

class FrameCuller : public DrawContext {
public:
    struct Stats {
        size_t received = 0;   // quads and rectangles drawn into it
        size_t sent = 0;       // ... passed on
        size_t unblended = 0;  // ... of those, opaque pictures sent without blending
    };

    // Starts a frame drawn onto out, whose visible area is screen (design
    // coordinates, origin bottom left).
    void begin(DrawContext& out, const Rect& screen);
    // Sends what is held and ends the frame.
    void finish();

    void drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) override;
    void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool pushLayer() override;
    void popLayer(uint8_t opacity) override;

    const Stats& stats() const { return stats_; }

    // How far inside its edges an opaque rectangle hides what lies under it.
    static constexpr float kCoverMargin = 2;

private:
    enum class Kind : uint8_t { Quad, Solid, PushClip, PopClip };
    struct Command {
        Kind kind = Kind::Quad;
        BlendMode blend = BlendMode::Alpha;
        bool opaque = false;  // hides what lies under cover
        bool hidden = false;
        bool unblended = false;  // an opaque picture sent without blending
        const Texture2D* texture = nullptr;
        Vertex2D quad[4];
        AffineTransform transform;  // of a flat rectangle
        Size size;
        Color4B color;
        Rect shown;  // what of it can show: its bounds inside the clip
        Rect cover;
    };

    // Keeps a quad or rectangle unless nothing of it can show.
    void hold(Command&& command);
    void sendHeld();

    DrawContext* out_ = nullptr;
    Rect screen_;
    ClipStack clips_;
    std::vector<size_t> layerClipDepths_;
    std::vector<Command> held_;
    std::vector<Rect> covers_;
    Stats stats_;
};

}  // namespace engine
