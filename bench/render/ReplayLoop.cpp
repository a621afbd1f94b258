#include "ReplayLoop.h"

#include "engine/backend/SdlRenderDevice.h"
#include "engine/render/Texture2D.h"

namespace kk::bench {

using namespace engine;

ReplayLoop::ReplayLoop(const DrawRecorder& recorded, SdlDrawContext& blends, float targetHeight) {
    const DrawRecorder::Command* previous = nullptr;
    for (const DrawRecorder::Command& command : recorded.commands()) {
        SDL_Texture* texture =
            command.texture ? SdlRenderDevice::sdlTexture(command.texture->handle()) : nullptr;
        if (command.texture && !texture) continue;
        if (!previous || previous->texture != command.texture || previous->blend != command.blend)
            batches_.push_back({texture, blends.sdlBlendMode(command.blend), {}, {}});
        previous = &command;
        Batch& batch = batches_.back();
        int base = int(batch.vertices.size());
        SDL_Vertex converted[4];
        SdlDrawContext::toSdlQuad(command.quad, targetHeight, converted);
        batch.vertices.insert(batch.vertices.end(), converted, converted + 4);
        for (int i : SdlDrawContext::kQuadIndices) batch.indices.push_back(base + i);
    }
}

void ReplayLoop::draw(SDL_Renderer* renderer) const {
    for (const Batch& batch : batches_) {
        if (batch.texture)
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
        else
            SDL_SetRenderDrawBlendMode(renderer, batch.blend);
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           int(batch.vertices.size()), batch.indices.data(),
                           int(batch.indices.size()));
    }
}

}  // namespace kk::bench
