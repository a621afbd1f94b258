#include "engine/ui/TimelineTrack.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

Vec2 TimelineTrack::valueAt(float frame) const {
    if (keyframes.empty()) return {};
    if (frame <= keyframes.front().frame) return keyframes.front().value;
    if (frame >= keyframes.back().frame) return keyframes.back().value;
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                                 [](float f, const Keyframe& k) { return f < k.frame; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == TimelineProperty::Visible) return a.value;
    float t = (frame - a.frame) / float(b.frame - a.frame);
    return a.value + (b.value - a.value) * t;
}

void TimelineTrack::apply(Node* node, float frame) const {
    if (!node || keyframes.empty()) return;
    Vec2 v = valueAt(frame);
    switch (property) {
        case TimelineProperty::Position:
            node->setPosition(v);
            break;
        case TimelineProperty::Scale:
            node->setScale(v.x, v.y);
            break;
        case TimelineProperty::Rotation:
            node->setRotation(v.x);
            break;
        case TimelineProperty::Opacity:
            node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v.x, 0.0f, 255.0f))));
            break;
        case TimelineProperty::Visible:
            node->setVisible(v.x != 0);
            break;
    }
}

Node* TimelineTrack::resolve(Node* root) const {
    Node* node = root;
    std::string_view rest = nodePath;
    while (node && !rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        Node* child = node->getChildByName(name);
        // A scroll view keeps its children in its inner container.
        if (!child)
            if (auto* view = dynamic_cast<ScrollView*>(node))
                child = view->getInnerContainer()->getChildByName(name);
        node = child;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return node;
}

}  // namespace engine::ui
