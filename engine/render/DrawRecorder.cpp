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
    if (!clips_.isClipping()) return;
    clips_.pop();
    noteClipChange();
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
    if (clips_.isClipping()) noteClipChange();
}

size_t DrawRecorder::batchCount() const {
    size_t batches = 0;
    size_t nextChange = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        bool clipChanged = false;
        while (nextChange < clipChanges_.size() && clipChanges_[nextChange].firstCommand <= i) {
            clipChanged = true;
            ++nextChange;
        }
        if (i == 0 || clipChanged || commands_[i].texture != commands_[i - 1].texture ||
            commands_[i].blend != commands_[i - 1].blend)
            ++batches;
    }
    return batches;
}

size_t DrawRecorder::textureSwitchCount() const {
    size_t switches = 0;
    for (size_t i = 1; i < commands_.size(); ++i)
        if (commands_[i].texture != commands_[i - 1].texture) ++switches;
    return switches;
}

}  // namespace engine
