// ClipStack: the clip rectangles a drawing context is given, nested. Each
// rectangle pushed is cut down to the ones already there, so the top is
// always what still shows: everything (no clip), a rectangle, or nothing
// when the rectangles do not overlap. Popping more than was pushed is
// harmless. Its storage is kept across frames, so clipping allocates only
// the first time a depth is reached.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ClipStack {
public:
    void push(const Rect& rect);
    void pop();
    void clear() { rects_.clear(); }

    bool isClipping() const { return !rects_.empty(); }
    size_t depth() const { return rects_.size(); }
    // The intersection of every rectangle pushed (only while isClipping);
    // zero width or height when they do not overlap.
    const Rect& current() const { return rects_.back(); }
    // Whether a clip is in force that nothing can show through.
    bool hidesEverything() const;

private:
    std::vector<Rect> rects_;
};

}  // namespace engine
