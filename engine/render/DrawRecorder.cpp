#include "engine/render/DrawRecorder.h"

namespace engine {

void DrawRecorder::drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) {
    if (clips_.hidesEverything()) return;
    Command command;
    command.texture = texture;
    command.blend = blend;
    for (int i = 0; i < 4; ++i) command.quad[i] = quad[i];
    commands_.push_back(command);
}

void DrawRecorder::drawSolidRect(const AffineTransform& transform, Size size, Color4B color) {
    if (clips_.hidesEverything()) return;
    Command command;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) command.quad[i] = {transform.apply(corners[i]), {}, color};
    commands_.push_back(command);
}

void DrawRecorder::pushClip(const Rect& worldRect) {
    clips_.push(worldRect);
    noteClipChange();
}

void DrawRecorder::popClip() {
    size_t floor = layerClipDepths_.empty() ? 0 : layerClipDepths_.back();
    if (clips_.depth() <= floor) return;
    clips_.pop();
    noteClipChange();
}

bool DrawRecorder::pushLayer() {
    layerClipDepths_.push_back(clips_.depth());
    layerMarks_.push_back({commands_.size(), true, 255});
    return true;
}

void DrawRecorder::popLayer(uint8_t opacity) {
    if (layerClipDepths_.empty()) return;
    size_t depth = layerClipDepths_.back();
    layerClipDepths_.pop_back();
    if (clips_.depth() > depth) {
        while (clips_.depth() > depth) clips_.pop();
        noteClipChange();
    }
    layerMarks_.push_back({commands_.size(), false, opacity});
}

void DrawRecorder::noteClipChange() {
    ClipChange change;
    change.firstCommand = commands_.size();
    change.clipped = clips_.isClipping();
    if (change.clipped) change.rect = clips_.current();
    // A change with nothing drawn under it is overtaken by this one.
    if (!clipChanges_.empty() && clipChanges_.back().firstCommand == change.firstCommand)
        clipChanges_.back() = change;
    else
        clipChanges_.push_back(change);
}

void DrawRecorder::clear() {
    commands_.clear();
    clipChanges_.clear();
    layerMarks_.clear();
    if (clips_.isClipping()) noteClipChange();
    for (size_t i = 0; i < layerClipDepths_.size(); ++i) layerMarks_.push_back({0, true, 255});
}

size_t DrawRecorder::batchCount() const {
    size_t batches = 0;
    size_t nextChange = 0, nextMark = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        bool clipChanged = false, layerChanged = false;
        while (nextChange < clipChanges_.size() && clipChanges_[nextChange].firstCommand <= i) {
            clipChanged = true;
            ++nextChange;
        }
        for (; nextMark < layerMarks_.size() && layerMarks_[nextMark].firstCommand <= i;
             ++nextMark) {
            layerChanged = true;
            batches += !layerMarks_[nextMark].opens;
        }
        if (i == 0 || clipChanged || layerChanged ||
            commands_[i].texture != commands_[i - 1].texture ||
            commands_[i].blend != commands_[i - 1].blend)
            ++batches;
    }
    for (; nextMark < layerMarks_.size(); ++nextMark) batches += !layerMarks_[nextMark].opens;
    return batches;
}

size_t DrawRecorder::textureSwitchCount() const {
    size_t switches = 0;
    for (size_t i = 1; i < commands_.size(); ++i)
        if (commands_[i].texture != commands_[i - 1].texture) ++switches;
    return switches;
}

}  // namespace engine
