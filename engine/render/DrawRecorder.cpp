#include "engine/render/DrawRecorder.h"

namespace engine {

void DrawRecorder::drawQuad(const Texture2D* texture, const Vertex2D (&quad)[4], BlendMode blend) {
    Command command;
    command.texture = texture;
    command.blend = blend;
    for (int i = 0; i < 4; ++i) command.quad[i] = quad[i];
    commands_.push_back(command);
}

void DrawRecorder::drawSolidRect(const AffineTransform& transform, Size size, Color4B color) {
    Command command;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) command.quad[i] = {transform.apply(corners[i]), {}, color};
    commands_.push_back(command);
}

size_t DrawRecorder::batchCount() const {
    size_t batches = 0;
    for (size_t i = 0; i < commands_.size(); ++i)
        if (i == 0 || commands_[i].texture != commands_[i - 1].texture ||
            commands_[i].blend != commands_[i - 1].blend)
            ++batches;
    return batches;
}

size_t DrawRecorder::textureSwitchCount() const {
    size_t switches = 0;
    for (size_t i = 1; i < commands_.size(); ++i)
        if (commands_[i].texture != commands_[i - 1].texture) ++switches;
    return switches;
}

}  // namespace engine
