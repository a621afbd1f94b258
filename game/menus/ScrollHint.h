// ScrollHint: a small bobbing "more below" mark at the bottom edge of a list,
// shown while the list holds rows below what it shows (the samurai's prestige
// row sits past the first screen), gone once the list is scrolled to its end.
#pragma once

#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

class ScrollHint {
public:
    static constexpr const char* kName = "scroll_hint";
    static constexpr const char* kText = "▼ 向下滑动查看更多";

    // Adds the mark to the list's parent, centred under the list's bottom edge.
    static engine::Node* attach(engine::ui::ListView* list);
};
