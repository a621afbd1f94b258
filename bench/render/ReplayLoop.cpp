/*
 * Merges the three lists of a recording (draw commands, clip changes, layer marks) into one
 * ordered list of steps, which draw() then walks front to back every frame. Marks and changes
 * carry the index of the command they precede, so the constructor catches up on both before it
 * handles each command. The steps hold plain SDL texture pointers and the object keeps a reference
 * to the draw context, so the textures and the context must outlive it.
 */
#include "ReplayLoop.h"

#include "engine/backend/SdlRenderDevice.h"
#include "engine/render/Texture2D.h"

namespace kk::bench {

using namespace engine;

ReplayLoop::ReplayLoop(const DrawRecorder& recorded, SdlDrawContext& blends, float targetHeight)
    : layers_(blends) {
    const std::vector<DrawRecorder::Command>& commands = recorded.commands();
    const std::vector<DrawRecorder::ClipChange>& changes = recorded.clipChanges();
    const std::vector<DrawRecorder::LayerMark>& marks = recorded.layerMarks();
    size_t nextChange = 0, nextMark = 0;
    bool clipped = false, hidden = false, newClip = false;
    SDL_Rect clip{};
    const DrawRecorder::Command* previous = nullptr;
    // Emits the marks due at or before command upTo, in recorded order.
    auto layerSteps = [&](size_t upTo) {
        for (; nextMark < marks.size() && marks[nextMark].firstCommand <= upTo; ++nextMark) {
            const DrawRecorder::LayerMark& mark = marks[nextMark];
            Batch step{};
            step.step = mark.opens ? Step::OpenLayer : Step::CloseLayer;
            step.opacity = mark.opacity;
            batches_.push_back(std::move(step));
            // Closing a layer counts as one draw call, opening one as none.
            drawCalls_ += !mark.opens;
            previous = nullptr;  // the next command starts a batch of its own
        }
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        layerSteps(i);
        for (; nextChange < changes.size() && changes[nextChange].firstCommand <= i; ++nextChange) {
            const DrawRecorder::ClipChange& change = changes[nextChange];
            clipped = change.clipped;
            // As the engine does: a clip covering no whole pixel shows nothing.
            hidden = clipped && !SdlDrawContext::toSdlClip(change.rect, targetHeight, clip);
            // Stays set while hidden commands are skipped, so the next visible one still starts a
            // batch with the new clip.
            newClip = true;
        }
        const DrawRecorder::Command& command = commands[i];
        if (hidden) continue;
        SDL_Texture* texture =
            command.texture ? SdlRenderDevice::sdlTexture(command.texture->handle()) : nullptr;
        if (command.texture && !texture) continue;
        // previous is the last command kept, not the last one recorded: a skipped command does not
        // split a run.
        if (!previous || newClip || previous->texture != command.texture ||
            previous->blend != command.blend) {
            batches_.push_back({Step::Draw,
                                255,
                                texture,
                                blends.sdlBlendMode(command.blend),
                                clipped,
                                clip,
                                {},
                                {}});
            ++drawCalls_;
        }
        previous = &command;
        newClip = false;
        Batch& batch = batches_.back();
        // Indices count from the batch's own first vertex: its second quad starts at 4.
        int base = int(batch.vertices.size());
        SDL_Vertex converted[4];
        SdlDrawContext::toSdlQuad(command.quad, targetHeight, converted);
        batch.vertices.insert(batch.vertices.end(), converted, converted + 4);
        for (int corner : SdlDrawContext::kQuadIndices) batch.indices.push_back(base + corner);
    }
    // Marks placed after the last command are still pending here; without this a layer closing at
    // the end of the frame would stay open.
    layerSteps(commands.size());
}

void ReplayLoop::draw(SDL_Renderer* renderer) const {
    // Like the engine's drawing, a frame starts and ends unclipped.
    bool clipping = false;
    for (const Batch& batch : batches_) {
        if (batch.step != Step::Draw) {
            // The context switches targets and leaves its own (empty) clip set.
            if (batch.step == Step::OpenLayer)
                layers_.pushLayer();
            else
                layers_.popLayer(batch.opacity);
            clipping = false;
            continue;
        }
        // An unclipped batch needs a call only when an earlier clip is still set.
        if (batch.clipped || clipping) {
            SDL_RenderSetClipRect(renderer, batch.clipped ? &batch.clip : nullptr);
            clipping = batch.clipped;
        }
        // SDL keeps the blend mode on the texture, and batches sharing a texture may differ in
        // mode, so it is set before each call.
        if (batch.texture)
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
        else
            SDL_SetRenderDrawBlendMode(renderer, batch.blend);
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           int(batch.vertices.size()), batch.indices.data(),
                           int(batch.indices.size()));
    }
    if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace kk::bench
