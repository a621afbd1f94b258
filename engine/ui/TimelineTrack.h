// TimelineTrack: the keyframes of one property of one node in a layout's
// timeline. Between two keyframes a value moves in a straight line with the
// frame (visibility holds the earlier keyframe's value); before the first
// keyframe the first value holds, after the last the last one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine::ui {

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible };

struct Keyframe {
    int frame = 0;
    // Position and scale use x and y; rotation, opacity and visibility use x.
    Vec2 value;
};

struct TimelineTrack {
    // Names from the timeline's node down to the animated node, '/' between
    // them; empty for the timeline's node itself.
    std::string nodePath;
    TimelineProperty property = TimelineProperty::Position;
    // Sorted by frame, no two on one frame.
    std::vector<Keyframe> keyframes;

    Vec2 valueAt(float frame) const;
    void apply(Node* node, float frame) const;
    // The animated node under the timeline's node; null when it is gone.
    Node* resolve(Node* root) const;
};

}  // namespace engine::ui
