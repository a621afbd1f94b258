// DrawRecorder: a DrawContext that keeps what a frame draws instead of
// drawing it: the list of quads and flat rectangles, in order. Used to
// compare the engine's drawing with a plain loop over the same list, and to
// count the draw calls and texture switches a frame needs.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/DrawContext.h"

namespace engine {

class DrawRecorder : public DrawContext {
public:
    struct Command {
        const Texture2D* texture = nullptr;  // null: a flat rectangle
        BlendMode blend = BlendMode::Alpha;
        Vertex2D quad[4];
    };

    void drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) override;
    void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) override;

    const std::vector<Command>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    // Runs of consecutive commands with the same texture and blend: the draw
    // calls a batching renderer needs.
    size_t batchCount() const;
    // How often the texture changes from one command to the next.
    size_t textureSwitchCount() const;

private:
    std::vector<Command> commands_;
};

}  // namespace engine
