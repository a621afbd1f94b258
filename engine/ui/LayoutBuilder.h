// LayoutBuilder: turns the text of a layout file into the node tree it
// describes and the timeline that animates it (the format is documented in
// docs/layout-format.md). Text that is no layout yields neither, with a
// one-line reason; pictures, fonts and particle files that are missing only
// leave their node without them (the loader logs each).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/ui/LayoutTimeline.h"

namespace engine::ui {

class LayoutBuilder {
public:
    // Nesting deeper than this is taken for a broken file.
    static constexpr int kMaxDepth = 64;

    struct Result {
        RefPtr<Node> root;
        // Empty (no tracks) when the file has no timeline.
        RefPtr<LayoutTimeline> timeline;
        // Why the text is no layout; empty on success.
        std::string error;
    };

    // sourceName names the file in messages.
    static Result build(std::string_view text, std::string_view sourceName = "layout");
};

}  // namespace engine::ui
