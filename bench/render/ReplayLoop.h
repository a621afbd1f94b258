// ReplayLoop: the physical limit the engine's drawing is measured against.
// A recorded draw list is turned once into SDL vertex arrays, one per run of
// one texture, blend mode and clip, and each frame is nothing but those
// SDL_RenderGeometry calls on the same renderer, with SDL's clip rectangle
// set where the recorded clip changes. Recorded layers are composed by the
// engine's SDL context (pushLayer / popLayer), as that is all SDL offers.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/SdlDrawContext.h"
#include "engine/render/DrawRecorder.h"

namespace kk::bench {

class ReplayLoop {
public:
    ReplayLoop(const engine::DrawRecorder& recorded, engine::SdlDrawContext& blends,
               float targetHeight);
    void draw(SDL_Renderer* renderer) const;
    size_t drawCalls() const { return drawCalls_; }

private:
    enum class Step { Draw, OpenLayer, CloseLayer };
    struct Batch {
        Step step = Step::Draw;
        uint8_t opacity = 255;  // of a closing layer
        SDL_Texture* texture;
        SDL_BlendMode blend;
        bool clipped;
        SDL_Rect clip;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches_;
    engine::SdlDrawContext& layers_;
    size_t drawCalls_ = 0;
};

}  // namespace kk::bench
