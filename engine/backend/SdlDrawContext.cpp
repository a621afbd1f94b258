#include "engine/backend/SdlDrawContext.h"

#include "engine/render/Texture2D.h"

namespace engine {

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, float targetHeight)
    : renderer_(renderer), targetHeight_(targetHeight) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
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
    if (!vertices_.empty() && (texture != batchTexture_ || blend != batchBlend_)) flush();
    if (vertices_.empty()) {
        if (texture != lastTexture_) ++stats_.textureSwitches;
        batchTexture_ = texture;
        batchBlend_ = blend;
        lastTexture_ = texture;
    }
    int base = int(vertices_.size());
    for (const Vertex2D& v : quad) {
        SDL_Vertex out;
        out.position = {v.position.x, targetHeight_ - v.position.y};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = {v.uv.x, v.uv.y};
        vertices_.push_back(out);
    }
    // Bottom-left, bottom-right, top-left, top-right: two triangles that
    // share the diagonal from bottom-left to top-right. (Split along the other
    // diagonal, SDL 2.26's software renderer takes a frame stored rotated in
    // its sheet for a plain rectangle copy and shows it mirrored.)
    const int order[6] = {0, 1, 3, 0, 3, 2};
    for (int i : order) indices_.push_back(base + i);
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
