#include "engine/render/ClipStack.h"

#include <algorithm>

namespace engine {

void ClipStack::push(const Rect& rect) {
    float minX = rect.minX(), minY = rect.minY();
    float maxX = rect.maxX(), maxY = rect.maxY();
    if (!rects_.empty()) {
        const Rect& outer = rects_.back();
        minX = std::max(minX, outer.minX());
        minY = std::max(minY, outer.minY());
        maxX = std::min(maxX, outer.maxX());
        maxY = std::min(maxY, outer.maxY());
    }
    // Rectangles that miss each other (or a negative size) leave nothing.
    rects_.push_back({minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)});
}

void ClipStack::pop() {
    if (!rects_.empty()) rects_.pop_back();
}

bool ClipStack::hidesEverything() const {
    // Written so that a NaN size hides everything too.
    return !rects_.empty() && !(rects_.back().size.width > 0 && rects_.back().size.height > 0);
}

}  // namespace engine
