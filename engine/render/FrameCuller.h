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
//
// Holding a frame costs a little for every quad, so a frame after one in
// which holding hid next to nothing goes straight through (still cut to the
// screen, still unblended where opaque), keeping only the outlines it needs
// to tell whether the next frame should be held again.
#pragma once

#include <cstddef>
#include <utility>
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
        size_t hidden = 0;     // ... not sent, lying under an opaque one
        bool held = false;     // the frame was held (not sent straight through)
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
    // A frame is held while one quad in this many given is hidden.
    static constexpr size_t kHeldPerHidden = 32;

private:
    enum class Kind : uint8_t { Quad, Solid, PushClip, PopClip };
    // Where a quad or rectangle lies and what it hides.
    struct Outline {
        Kind kind = Kind::Quad;
        bool opaque = false;  // hides what lies under cover
        bool hidden = false;
        Rect shown;  // what of it can show: its bounds inside the clip (a clip pushed: the clip)
        Rect cover;
    };
    struct Command {
        Outline shape;
        BlendMode blend = BlendMode::Alpha;  // as sent
        bool unblended = false;              // an opaque picture sent without blending
        uint32_t solid = 0;                  // a flat rectangle's place in solids_
        const Texture2D* texture = nullptr;
        Vertex2D quad[4];
    };
    struct Solid {
        AffineTransform transform;
        Size size;
        Color4B color;
    };

    // Whether every texel the quad shows (and the one beside it a smoothing
    // filter may reach for) is opaque.
    bool opaqueWhereSampled(const Texture2D& texture, const Vertex2D (&quad)[4]);
    // Cuts a quad or rectangle to what can show of it; false when nothing can.
    bool settle(Outline& shape);
    // Marks what lies under a cover drawn later; gives back how many.
    size_t hideUnderCovers(std::vector<Command>& commands);
    // Notes what went straight through (the frame is not held).
    void pass(const Outline& shape);
    void send(const Command& command);
    // A clip change held, or sent at once when the frame goes straight through.
    void holdClip(Kind kind, const Rect& rect);
    void sendHeld();

    DrawContext* out_ = nullptr;
    Rect screen_;
    ClipStack clips_;
    std::vector<size_t> layerClipDepths_;
    std::vector<Command> held_;
    std::vector<Solid> solids_;
    std::vector<Rect> covers_;
    // What went straight through, for the next frame's choice: where each
    // lies, and the covers with how many went before each.
    std::vector<Rect> passed_;
    std::vector<std::pair<size_t, Rect>> passedCovers_;
    bool holding_ = true;
    bool holdNext_ = true;
    size_t wouldHide_ = 0;
    // The last texels asked about: a texture (alive for the frame) and its answer.
    const Texture2D* lastTexture_ = nullptr;
    Rect lastTexels_;
    bool lastOpaque_ = false;
    Stats stats_;
};

}  // namespace engine
