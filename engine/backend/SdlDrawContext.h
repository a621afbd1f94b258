// SdlDrawContext: draws the node tree's quads on an SDL renderer through
// SDL_RenderGeometry, turning design coordinates (origin bottom left) into
// SDL's (origin top left). Consecutive quads of one texture and blend mode
// go out as one call; flush() sends what is pending.
//
// Implemented: textured quads, flat rectangles, alpha / additive / none
// blending, per-vertex colour, nested clip rectangles (SDL's clip rectangle,
// in whole design units, which SDL scales with the logical size), nested
// layers (each composed in a target texture the size of what it is drawn on,
// with the same design scaling and borders, kept between frames; laid on with
// premultiplied alpha). Premultiplied alpha falls back to alpha blending on
// renderers without custom blend modes (the software one): there a layer's
// pixels that its drawing covers only in part come out darker, while opaque
// ones are exact. On renderers without target textures a layer draws straight
// through.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/DrawContext.h"
#include "engine/render/ClipStack.h"

namespace engine {

class SdlDrawContext : public DrawContext {
public:
    struct Stats {
        size_t drawCalls = 0;
        size_t textureSwitches = 0;
        size_t quads = 0;
    };

    explicit SdlDrawContext(SDL_Renderer* renderer, float targetHeight);
    ~SdlDrawContext() override;
    SdlDrawContext(const SdlDrawContext&) = delete;
    SdlDrawContext& operator=(const SdlDrawContext&) = delete;

    void drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) override;
    void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool pushLayer() override;
    void popLayer(uint8_t opacity) override;
    void flush();
    // Layer pictures made so far (they are reused from frame to frame).
    size_t layerPicturesMade() const { return layerPicturesMade_; }

    // Hands over the clips in force and draws unclipped and outside any layer
    // (a render target begins, with an origin of its own); restoreClips puts
    // them back once the renderer draws into the earlier target again, ending
    // unlaid any layer opened since and putting back an open layer's scaling.
    ClipStack takeClips();
    void restoreClips(ClipStack clips);

    // Height in design units of what is drawn into, for the flip to top-left.
    void setTargetHeight(float height) { targetHeight_ = height; }
    float targetHeight() const { return targetHeight_; }
    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }
    // Bottom-left, bottom-right, top-left, top-right: two triangles.
    static constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    // A quad in SDL's coordinates (origin top left of a target that high).
    static void toSdlQuad(const Vertex2D (&quad)[4], float targetHeight, SDL_Vertex (&out)[4]);
    // Moves a quad square to the screen a hundredth of a pixel off square, so
    // that the software renderer draws it as two triangles, not as a copy.
    static void offSquare(SDL_Vertex (&quad)[4]);
    // A design clip rectangle as SDL's, on a target that high: the pixels whose
    // centres lie inside. False when no pixel does.
    static bool toSdlClip(const Rect& clip, float targetHeight, SDL_Rect& out);
    // The SDL blend mode a BlendMode maps to on this renderer.
    SDL_BlendMode sdlBlendMode(BlendMode blend);

private:
    struct LayerPicture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct OpenLayer {
        SDL_Texture* below;               // the target it is laid on (null: the default one)
        int logicalWidth, logicalHeight;  // its design scaling (0: none)
        size_t clipDepth;                 // clips pushed before it
        bool composed;                    // false: drawn straight through
        bool targetBoundary = false;      // not a layer: a render target began here
    };

    void append(SDL_Texture* texture, const Vertex2D (&quad)[4], BlendMode blend);
    void applyClip();
    size_t clipFloor() const { return layers_.empty() ? 0 : layers_.back().clipDepth; }
    SDL_Texture* layerPicture(size_t depth, int width, int height);
    // SDL resets a texture target's scaling on switching to it: if target is
    // an open layer's picture, its design scaling goes back on.
    void applyLayerScaling(SDL_Texture* target);

    SDL_Renderer* renderer_;
    float targetHeight_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    SDL_Texture* lastTexture_ = nullptr;
    int premultipliedSupported_ = -1;  // -1: not probed yet
    ClipStack clips_;
    // The clip in force covers no whole pixel: quads are dropped, as SDL would
    // take an empty rectangle for no clip at all.
    bool clipHidesAll_ = false;
    std::vector<OpenLayer> layers_;
    std::vector<LayerPicture> pictures_;  // one per nesting depth
    size_t layerPicturesMade_ = 0;
    Stats stats_;
};

}  // namespace engine
