// LayoutReader: loads a layout file by name through the search paths
// ("GameScene.csb") and builds its node tree or its timeline. A missing or
// broken file gives null and one line on stderr saying which file and why.
//
//   RefPtr<Node> root = loadLayout("StatusScene.csb");
//   auto timeline = loadTimeline("FingerLayer.csb");
//   root->runAction(timeline);
//   timeline->gotoFrameAndPlay(0, true);
#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/ui/LayoutTimeline.h"

namespace engine::ui {

class LayoutReader {
public:
    static RefPtr<Node> createNode(std::string_view layoutName);
    // A timeline with no tracks when the file has none.
    static RefPtr<LayoutTimeline> createTimeline(std::string_view layoutName);
    // A scene holding only the layout, for tools that look at one screen
    // (its timeline, if any, playing in a loop from frame 0).
    static RefPtr<Scene> createScene(std::string_view layoutName);
};

inline RefPtr<Node> loadLayout(std::string_view layoutName) {
    return LayoutReader::createNode(layoutName);
}
inline RefPtr<LayoutTimeline> loadTimeline(std::string_view layoutName) {
    return LayoutReader::createTimeline(layoutName);
}

}  // namespace engine::ui
