#include "engine/ui/LayoutReader.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/ui/LayoutBuilder.h"

namespace engine::ui {
namespace {

std::optional<LayoutBuilder::Result> readLayout(std::string_view layoutName) {
    const std::string name(layoutName);
    std::optional<std::string> text = FileUtils::instance().getStringFromFile(name);
    if (!text) {
        std::fprintf(stderr, "layout \"%s\": file not found\n", name.c_str());
        return std::nullopt;
    }
    LayoutBuilder::Result result = LayoutBuilder::build(*text, name);
    if (!result.root) {
        std::fprintf(stderr, "layout \"%s\": %s\n", name.c_str(), result.error.c_str());
        return std::nullopt;
    }
    return result;
}

}  // namespace

RefPtr<Node> LayoutReader::createNode(std::string_view layoutName) {
    auto result = readLayout(layoutName);
    return result ? result->root : nullptr;
}

RefPtr<LayoutTimeline> LayoutReader::createTimeline(std::string_view layoutName) {
    auto result = readLayout(layoutName);
    return result ? result->timeline : nullptr;
}

RefPtr<Scene> LayoutReader::createScene(std::string_view layoutName) {
    auto result = readLayout(layoutName);
    if (!result) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(result->root);
    if (!result->timeline->tracks().empty()) {
        result->root->runAction(result->timeline);
        result->timeline->gotoFrameAndPlay(0, true);
    }
    return scene;
}

}  // namespace engine::ui
