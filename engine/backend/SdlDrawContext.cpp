#include "engine/backend/SdlDrawContext.h"

#include <cmath>
#include <utility>

#include "engine/render/Texture2D.h"

namespace engine {

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, float targetHeight)
    : renderer_(renderer), targetHeight_(targetHeight) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
    layers_.reserve(8);
}

SdlDrawContext::~SdlDrawContext() {
    for (LayerPicture& picture : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
}

void SdlDrawContext::toSdlQuad(const Vertex2D (&quad)[4], float targetHeight,
                               SDL_Vertex (&out)[4]) {
    for (int i = 0; i < 4; ++i) {
        const Vertex2D& v = quad[i];
        out[i].position = {v.position.x, targetHeight - v.position.y};
        out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    // A quad square to the screen whose texture runs sideways (a frame stored
    // turned in its sheet by another tool's packer; ours stores none) comes
    // out mirrored across its diagonal from SDL 2.26's software renderer,
    // which takes such quads for plain rectangle copies: off square, it goes
    // down the general triangle path, which is right.
    if (out[0].tex_coord.x != out[2].tex_coord.x) offSquare(out);
}

void SdlDrawContext::offSquare(SDL_Vertex (&quad)[4]) {
    // A hundredth of a pixel is enough for SDL not to see a rectangle.
    bool square =
        quad[0].position.y == quad[1].position.y && quad[0].position.x == quad[2].position.x &&
        quad[3].position.x == quad[1].position.x && quad[3].position.y == quad[2].position.y;
    if (square) quad[3].position.x += 0.01f;
}

SDL_BlendMode SdlDrawContext::sdlBlendMode(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::PremultipliedAlpha:
            break;
    }
    SDL_BlendMode custom = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (premultipliedSupported_ < 0) {
        SDL_BlendMode saved;
        SDL_GetRenderDrawBlendMode(renderer_, &saved);
        premultipliedSupported_ = SDL_SetRenderDrawBlendMode(renderer_, custom) == 0 ? 1 : 0;
        SDL_SetRenderDrawBlendMode(renderer_, saved);
    }
    return premultipliedSupported_ ? custom : SDL_BLENDMODE_BLEND;
}

void SdlDrawContext::append(SDL_Texture* texture, const Vertex2D (&quad)[4], BlendMode blend) {
    if (clipHidesAll_) return;
    if (!vertices_.empty() && (texture != batchTexture_ || blend != batchBlend_)) flush();
    if (vertices_.empty()) {
        if (texture != lastTexture_) ++stats_.textureSwitches;
        batchTexture_ = texture;
        batchBlend_ = blend;
        lastTexture_ = texture;
    }
    int base = int(vertices_.size());
    SDL_Vertex converted[4];
    toSdlQuad(quad, targetHeight_, converted);
    vertices_.insert(vertices_.end(), converted, converted + 4);
    for (int i : kQuadIndices) indices_.push_back(base + i);
    ++stats_.quads;
}

void SdlDrawContext::drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4],
                              BlendMode blend) {
    if (!texture || !texture->handle()) return;
    append(reinterpret_cast<SDL_Texture*>(texture->handle()), quad, blend);
}

void SdlDrawContext::drawSolidRect(const AffineTransform& transform, Size size, Color4B color) {
    if (color.a == 0) return;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Vertex2D quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {transform.apply(corners[i]), {}, color};
    append(nullptr, quad, BlendMode::Alpha);
}

bool SdlDrawContext::toSdlClip(const Rect& clip, float targetHeight, SDL_Rect& out) {
    // Pixel i (covering i to i + 1) is inside when its centre is: edges go to
    // ceil(edge - 0.5). Far-off edges are held where an int still takes them
    // (a NaN one at the low end).
    auto edge = [](float at) {
        double held = at > 1e8 ? 1e8 : at > -1e8 ? double(at) : -1e8;
        return int(std::ceil(held - 0.5));
    };
    int left = edge(clip.minX()), right = edge(clip.maxX());
    int top = edge(targetHeight - clip.maxY()), bottom = edge(targetHeight - clip.minY());
    // NaN edges fail these comparisons as well.
    if (!(clip.size.width > 0 && clip.size.height > 0) || right <= left || bottom <= top)
        return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

void SdlDrawContext::pushClip(const Rect& worldRect) {
    flush();
    clips_.push(worldRect);
    applyClip();
}

void SdlDrawContext::popClip() {
    if (clips_.depth() <= clipFloor()) return;
    flush();
    clips_.pop();
    applyClip();
}

SDL_Texture* SdlDrawContext::layerPicture(size_t depth, int width, int height) {
    if (pictures_.size() <= depth) pictures_.resize(depth + 1);
    LayerPicture& picture = pictures_[depth];
    if (picture.texture && picture.width == width && picture.height == height)
        return picture.texture;
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    picture = {};
    if (width <= 0 || height <= 0) return nullptr;
    picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                        width, height);
    if (!picture.texture) return nullptr;
    picture.width = width;
    picture.height = height;
    ++layerPicturesMade_;
    return picture.texture;
}

void SdlDrawContext::applyLayerScaling(SDL_Texture* target) {
    if (!target) return;  // the default target gets its own scaling back from SDL
    for (size_t i = layers_.size(); i-- > 0;) {
        if (layers_[i].targetBoundary) return;
        if (layers_[i].composed && pictures_[i].texture == target) {
            // The same computation as for the window, on a picture of its
            // size, so both map design units to the same pixels.
            if (layers_[i].logicalWidth > 0 && layers_[i].logicalHeight > 0)
                SDL_RenderSetLogicalSize(renderer_, layers_[i].logicalWidth,
                                         layers_[i].logicalHeight);
            return;
        }
    }
}

bool SdlDrawContext::pushLayer() {
    flush();
    OpenLayer layer{SDL_GetRenderTarget(renderer_), 0, 0, clips_.depth(), false};
    int width = 0, height = 0;
    if (layer.below) {
        SDL_QueryTexture(layer.below, nullptr, nullptr, &width, &height);
        // Inside an outer layer the window's scaling goes on; a render
        // texture has none of its own.
        for (size_t i = layers_.size(); i-- > 0 && !layers_[i].targetBoundary;)
            if (layers_[i].composed && pictures_[i].texture == layer.below) {
                layer.logicalWidth = layers_[i].logicalWidth;
                layer.logicalHeight = layers_[i].logicalHeight;
                break;
            }
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        SDL_RenderGetLogicalSize(renderer_, &layer.logicalWidth, &layer.logicalHeight);
    }
    SDL_Texture* picture = SDL_RenderTargetSupported(renderer_)
                               ? layerPicture(layers_.size(), width, height)
                               : nullptr;
    if (picture && SDL_SetRenderTarget(renderer_, picture) == 0) {
        if (layer.logicalWidth > 0 && layer.logicalHeight > 0)
            SDL_RenderSetLogicalSize(renderer_, layer.logicalWidth, layer.logicalHeight);
        Uint8 r, g, b, a;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        layer.composed = true;
    }
    layers_.push_back(layer);
    applyClip();
    return layer.composed;
}

void SdlDrawContext::popLayer(uint8_t opacity) {
    if (layers_.empty() || layers_.back().targetBoundary) return;
    flush();
    OpenLayer layer = layers_.back();
    layers_.pop_back();
    while (clips_.depth() > layer.clipDepth) clips_.pop();
    if (layer.composed) {
        SDL_Texture* picture = pictures_[layers_.size()].texture;
        SDL_SetRenderTarget(renderer_, layer.below);
        if (opacity > 0) {
            // Laid on pixel for pixel: no scaling, borders or clip (the clips
            // have cut the layer's drawing already).
            bool scaled = !layer.below && layer.logicalWidth > 0 && layer.logicalHeight > 0;
            if (scaled) SDL_RenderSetLogicalSize(renderer_, 0, 0);
            SDL_RenderSetClipRect(renderer_, nullptr);
            // The picture holds premultiplied colour (blending onto its clear
            // transparent start multiplies by coverage), so the opacity scales
            // colour and alpha alike. Alpha blending, where nothing better is
            // offered, is exact for the pixels the layer covers fully.
            SDL_BlendMode mode = sdlBlendMode(BlendMode::PremultipliedAlpha);
            Uint8 colour = mode == SDL_BLENDMODE_BLEND ? 255 : opacity;
            SDL_SetTextureColorMod(picture, colour, colour, colour);
            SDL_SetTextureAlphaMod(picture, opacity);
            SDL_SetTextureBlendMode(picture, mode);
            SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
            ++stats_.drawCalls;
            if (scaled)
                SDL_RenderSetLogicalSize(renderer_, layer.logicalWidth, layer.logicalHeight);
        }
        applyLayerScaling(layer.below);
    }
    applyClip();
}

ClipStack SdlDrawContext::takeClips() {
    flush();
    ClipStack taken = std::move(clips_);
    clips_.clear();
    layers_.push_back({SDL_GetRenderTarget(renderer_), 0, 0, 0, false, true});
    applyClip();
    return taken;
}

void SdlDrawContext::restoreClips(ClipStack clips) {
    flush();
    while (!layers_.empty()) {
        bool boundary = layers_.back().targetBoundary;
        layers_.pop_back();
        if (boundary) break;
    }
    clips_ = std::move(clips);
    applyLayerScaling(SDL_GetRenderTarget(renderer_));
    applyClip();
}

void SdlDrawContext::applyClip() {
    SDL_Rect rect;
    clipHidesAll_ = clips_.isClipping() && !toSdlClip(clips_.current(), targetHeight_, rect);
    if (!clips_.isClipping())
        SDL_RenderSetClipRect(renderer_, nullptr);
    else if (!clipHidesAll_)
        SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlDrawContext::flush() {
    if (vertices_.empty()) return;
    SDL_BlendMode mode = sdlBlendMode(batchBlend_);
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(indices_.size()));
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
