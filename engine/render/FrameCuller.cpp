#include "engine/render/FrameCuller.h"

#include <algorithm>
#include <utility>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Covers gathered in one stretch; a frame needs a handful (a panel, a
// backdrop), and a full list only means less is hidden.
constexpr size_t kMaxCovers = 32;

Rect intersection(const Rect& a, const Rect& b) {
    float left = std::max(a.minX(), b.minX()), right = std::min(a.maxX(), b.maxX());
    float bottom = std::max(a.minY(), b.minY()), top = std::min(a.maxY(), b.maxY());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// False for NaN sizes as well.
bool hasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

Rect shrunk(const Rect& r, float by) {
    return {r.minX() + by, r.minY() + by, std::max(0.0f, r.size.width - 2 * by),
            std::max(0.0f, r.size.height - 2 * by)};
}

// The smallest rectangle holding the quad's positions, or its texture
// coordinates.
Rect bounds(const Vertex2D (&quad)[4], Vec2 Vertex2D::*of = &Vertex2D::position) {
    float left = (quad[0].*of).x, right = left, bottom = (quad[0].*of).y, top = bottom;
    for (const Vertex2D& v : quad) {
        left = std::min(left, (v.*of).x);
        right = std::max(right, (v.*of).x);
        bottom = std::min(bottom, (v.*of).y);
        top = std::max(top, (v.*of).y);
    }
    return {left, bottom, right - left, top - bottom};
}

// Corners bottom-left, bottom-right, top-left, top-right of a rectangle
// square to the screen, however it is mirrored or turned by quarters.
bool squareToScreen(const Vertex2D (&q)[4]) {
    auto same = [](float a, float b) { return a == b; };
    const Vec2 &bl = q[0].position, &br = q[1].position, &tl = q[2].position, &tr = q[3].position;
    bool upright = same(bl.y, br.y) && same(tl.y, tr.y) && same(bl.x, tl.x) && same(br.x, tr.x);
    bool turned = same(bl.x, br.x) && same(tl.x, tr.x) && same(bl.y, tl.y) && same(br.y, tr.y);
    return upright || turned;
}

bool alphaEverywhere(const Vertex2D (&q)[4], uint8_t alpha) {
    return q[0].color.a == alpha && q[1].color.a == alpha && q[2].color.a == alpha &&
           q[3].color.a == alpha;
}

// The smallest rectangle of texels the quad shows, with the one beside it
// that a smoothing filter may reach for (origin top left).
Rect sampledTexels(const Texture2D& texture, const Vertex2D (&q)[4]) {
    const Rect uv = bounds(q, &Vertex2D::uv);
    const float w = float(texture.getPixelsWide()), h = float(texture.getPixelsHigh());
    return {uv.minX() * w - 1, uv.minY() * h - 1, uv.size.width * w + 2, uv.size.height * h + 2};
}

}  // namespace

bool FrameCuller::opaqueWhereSampled(const Texture2D& texture, const Vertex2D (&quad)[4]) {
    if (texture.isOpaque()) return true;
    const Rect texels = sampledTexels(texture, quad);
    // Runs of quads show the same texels (a particle effect's, a batch's).
    if (&texture == lastTexture_ && texels == lastTexels_) return lastOpaque_;
    lastTexture_ = &texture;
    lastTexels_ = texels;
    lastOpaque_ = texture.isOpaqueIn(texels.minX(), texels.minY(), texels.maxX(), texels.maxY());
    return lastOpaque_;
}

void FrameCuller::begin(DrawContext& out, const Rect& screen) {
    lastTexture_ = nullptr;
    holding_ = holdNext_;
    wouldHide_ = 0;
    passed_.clear();
    passedCovers_.clear();
    out_ = &out;
    screen_ = screen;
    clips_.clear();
    layerClipDepths_.clear();
    held_.clear();
    solids_.clear();
    stats_ = {};
    stats_.held = holding_;
}

void FrameCuller::finish() {
    sendHeld();
    // Holding costs a little for every quad; hiding saves much for each one
    // hidden. Where the frame hid (or would have hidden) next to nothing, the
    // next one goes straight through.
    holdNext_ = (stats_.hidden + wouldHide_) * kHeldPerHidden > stats_.received;
    out_ = nullptr;
}

bool FrameCuller::settle(Outline& shape) {
    Rect shown = intersection(shape.shown, screen_);
    if (clips_.isClipping()) shown = intersection(shown, clips_.current());
    if (!hasArea(shown)) return false;
    shape.shown = shown;
    if (shape.opaque) {
        Rect cover = shape.cover;
        if (clips_.isClipping()) cover = intersection(cover, clips_.current());
        shape.cover = shrunk(cover, kCoverMargin);
        shape.opaque = hasArea(shape.cover);
    }
    return true;
}

void FrameCuller::drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) {
    ++stats_.received;
    if (!out_) return;
    // Blending nothing onto the frame leaves it as it is.
    if (alphaEverywhere(quad, 0) && (blend == BlendMode::Alpha || blend == BlendMode::Additive))
        return;
    Outline shape{Kind::Quad, false, false, bounds(quad), {}};
    const bool opaquePicture =
        texture && alphaEverywhere(quad, 255) && opaqueWhereSampled(*texture, quad);
    // Alpha blending an opaque pixel at full opacity writes it as it is.
    const bool unblended = opaquePicture && blend == BlendMode::Alpha;
    const BlendMode sendAs = unblended ? BlendMode::None : blend;
    shape.opaque = opaquePicture && sendAs == BlendMode::None && squareToScreen(quad);
    shape.cover = shape.shown;
    if (!settle(shape)) return;
    if (!holding_) {
        pass(shape);
        ++stats_.sent;
        stats_.unblended += unblended;
        out_->drawQuad(texture, quad, sendAs);
        return;
    }
    Command& command = held_.emplace_back();
    command.shape = shape;
    command.blend = sendAs;
    command.unblended = unblended;
    command.texture = texture;
    std::copy(std::begin(quad), std::end(quad), std::begin(command.quad));
}

void FrameCuller::drawSolidRect(const AffineTransform& transform, Size size, Color4B color) {
    ++stats_.received;
    if (!out_ || color.a == 0) return;
    Outline shape{
        Kind::Solid, false, false, transform.applyToRect({0, 0, size.width, size.height}), {}};
    const bool square =
        (transform.b == 0 && transform.c == 0) || (transform.a == 0 && transform.d == 0);
    shape.opaque = color.a == 255 && square;
    shape.cover = shape.shown;
    if (!settle(shape)) return;
    if (!holding_) {
        pass(shape);
        ++stats_.sent;
        out_->drawSolidRect(transform, size, color);
        return;
    }
    Command& command = held_.emplace_back();
    command.shape = shape;
    command.solid = uint32_t(solids_.size());
    solids_.push_back({transform, size, color});
}

void FrameCuller::holdClip(Kind kind, const Rect& rect) {
    if (!holding_) {
        if (kind == Kind::PushClip)
            out_->pushClip(rect);
        else
            out_->popClip();
        return;
    }
    Command& command = held_.emplace_back();
    command.shape.kind = kind;
    command.shape.shown = rect;
}

void FrameCuller::pushClip(const Rect& worldRect) {
    if (!out_) return;
    holdClip(Kind::PushClip, worldRect);
    clips_.push(worldRect);
}

void FrameCuller::popClip() {
    const size_t floor = layerClipDepths_.empty() ? 0 : layerClipDepths_.back();
    if (!out_ || clips_.depth() <= floor) return;
    holdClip(Kind::PopClip, {});
    clips_.pop();
}

bool FrameCuller::pushLayer() {
    if (!out_) return false;
    sendHeld();
    layerClipDepths_.push_back(clips_.depth());
    return out_->pushLayer();
}

void FrameCuller::popLayer(uint8_t opacity) {
    if (!out_) return;
    sendHeld();
    out_->popLayer(opacity);
    if (layerClipDepths_.empty()) return;
    while (clips_.depth() > layerClipDepths_.back()) clips_.pop();
    layerClipDepths_.pop_back();
}

void FrameCuller::pass(const Outline& shape) {
    if (shape.opaque) passedCovers_.emplace_back(passed_.size(), shape.cover);
    passed_.push_back(shape.shown);
}

size_t FrameCuller::hideUnderCovers(std::vector<Command>& commands) {
    // From the top down: what lies wholly under a cover drawn later is hidden.
    covers_.clear();
    size_t hidden = 0;
    for (size_t i = commands.size(); i-- > 0;) {
        Outline& shape = commands[i].shape;
        if (shape.kind != Kind::Quad && shape.kind != Kind::Solid) continue;
        shape.hidden = std::any_of(covers_.begin(), covers_.end(),
                                   [&](const Rect& cover) { return contains(cover, shape.shown); });
        hidden += shape.hidden;
        if (shape.hidden || !shape.opaque || covers_.size() >= kMaxCovers) continue;
        covers_.push_back(shape.cover);
    }
    return hidden;
}

void FrameCuller::send(const Command& command) {
    switch (command.shape.kind) {
        case Kind::PushClip:
            out_->pushClip(command.shape.shown);
            break;
        case Kind::PopClip:
            out_->popClip();
            break;
        case Kind::Quad:
            if (command.shape.hidden) break;
            ++stats_.sent;
            stats_.unblended += command.unblended;
            out_->drawQuad(command.texture, command.quad, command.blend);
            break;
        case Kind::Solid: {
            if (command.shape.hidden) break;
            ++stats_.sent;
            const Solid& solid = solids_[command.solid];
            out_->drawSolidRect(solid.transform, solid.size, solid.color);
            break;
        }
    }
}

void FrameCuller::sendHeld() {
    if (!out_) return;
    if (!holding_) {
        // As hideUnderCovers, on the outlines: what a cover drawn later holds.
        size_t nextCover = passedCovers_.size();
        covers_.clear();
        for (size_t i = passed_.size(); i-- > 0;) {
            for (; nextCover > 0 && passedCovers_[nextCover - 1].first > i; --nextCover)
                if (covers_.size() < kMaxCovers)
                    covers_.push_back(passedCovers_[nextCover - 1].second);
            wouldHide_ += std::any_of(covers_.begin(), covers_.end(), [&](const Rect& cover) {
                return contains(cover, passed_[i]);
            });
        }
        passed_.clear();
        passedCovers_.clear();
        return;
    }
    stats_.hidden += hideUnderCovers(held_);
    for (const Command& command : held_) send(command);
    held_.clear();
    solids_.clear();
}

}  // namespace engine
