// The scale at which a text `width` wide fits `maxWidth`: never larger than
// its own size; a limit of 0 or below means none.
#pragma once

namespace engine::ui {

inline float shrinkToWidth(float width, float maxWidth) {
    if (maxWidth <= 0 || width <= maxWidth) return 1;
    return maxWidth / width;
}

}  // namespace engine::ui
