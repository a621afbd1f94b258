// DrawRecorder: a DrawContext that keeps what a frame draws instead of
// drawing it: the list of quads and flat rectangles, in order, and where the
// clip in force changes along that list. Used to compare the engine's
// drawing with a plain loop over the same list, and to count the draw calls
// and texture switches a frame needs. Layers are kept as marks along the
// list where one opens and where one closes with its opacity. What a clip
// hides wholly (rectangles that do not overlap) is not kept.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/DrawContext.h"
#include "engine/render/ClipStack.h"

namespace engine {

class DrawRecorder : public DrawContext {
public:
    struct Command {
        const Texture2D* texture = nullptr;  // null: a flat rectangle
        BlendMode blend = BlendMode::Alpha;
        Vertex2D quad[4];
    };
    // From command firstCommand on (until the next change), drawing shows
    // only inside rect, or everywhere when clipped is false.
    struct ClipChange {
        size_t firstCommand = 0;
        bool clipped = false;
        Rect rect;  // the intersection of the clips pushed, in design coordinates
    };

    // Before command firstCommand, a layer opens, or the innermost one closes
    // and is laid on at opacity. Marks keep the order they were made in.
    struct LayerMark {
        size_t firstCommand = 0;
        bool opens = true;
        uint8_t opacity = 255;  // of a closing layer
    };

    void drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) override;
    void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool pushLayer() override;
    void popLayer(uint8_t opacity) override;

    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<ClipChange>& clipChanges() const { return clipChanges_; }
    const std::vector<LayerMark>& layerMarks() const { return layerMarks_; }
    // Forgets what was drawn; a clip or a layer still pushed stays in force
    // (an open layer is marked again at the start).
    void clear();
    // Runs of consecutive commands with the same texture, blend, clip and
    // layer, and one per layer laid on: the draw calls a batching renderer
    // needs.
    size_t batchCount() const;
    // How often the texture changes from one command to the next.
    size_t textureSwitchCount() const;

private:
    void noteClipChange();

    std::vector<Command> commands_;
    std::vector<ClipChange> clipChanges_;
    std::vector<LayerMark> layerMarks_;
    ClipStack clips_;
    // Clip depth at which each open layer began: its clips end with it.
    std::vector<size_t> layerClipDepths_;
};

}  // namespace engine
