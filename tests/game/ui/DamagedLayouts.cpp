/*
 * Makes broken variants of the game's layouts and puts them where the file search meets them
 * before the real ones. A shipped file is parsed into JSON, one node is found by its path of names
 * and changed in place, and the result is written under the same file name to a temporary folder.
 * That folder lasts as long as its LayoutOverrides object.
 */
#include "tests/game/ui/DamagedLayouts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/FileUtils.h"

namespace layouttest {
namespace {

// Among children of the same name the first wins. The pointer leads into the caller's document, so
// a change through it changes that document.
nlohmann::json* childNamed(nlohmann::json& node, std::string_view name) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (auto& child : *children)
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

void collect(const nlohmann::json& node, const std::string& prefix,
             std::vector<std::string>& paths) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    for (const auto& child : *children) {
        const std::string name = child.value("name", "");
        // An unnamed node has no path, so everything below it is left out too.
        if (name.empty()) continue;
        paths.push_back(prefix + name);
        collect(child, prefix + name + "/", paths);
    }
}

}  // namespace

nlohmann::json shippedLayout(const std::string& file) {
    for (const char* folder : {"res/scene/", "res/layer/"}) {
        std::ifstream in(std::string(KK_RESOURCE_ROOT) + "/" + folder + file, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    // Fails the test but still returns, with a null JSON value in which no path is found.
    ADD_FAILURE() << "no shipped layout " << file;
    return {};
}

nlohmann::json* nodeAt(nlohmann::json& layout, std::string_view path) {
    nlohmann::json* node = &layout["root"];
    size_t start = 0;
    // For the path a/b the first turn takes a and moves start past the slash; the second finds no
    // slash, takes b and stops. A name that is not found makes node null, which ends the loop.
    while (node) {
        size_t slash = path.find('/', start);
        node = childNamed(
            *node, path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                      : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return node;
}

std::vector<std::string> namedPaths(const nlohmann::json& layout) {
    std::vector<std::string> paths;
    if (layout.contains("root")) collect(layout["root"], "", paths);
    return paths;
}

LayoutOverrides::LayoutOverrides() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kk-layouts-XXXXXX").string();
    // mkdtemp fills in the six X in the buffer itself, so pattern then holds the real name. On
    // failure folder_ stays empty.
    if (mkdtemp(pattern.data())) folder_ = pattern;
    EXPECT_FALSE(folder_.empty());
    install();
}

LayoutOverrides::~LayoutOverrides() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void LayoutOverrides::install() const {
    auto& files = engine::FileUtils::instance();
    const auto& paths = files.searchPaths();
    if (paths.empty() || paths.front() != folder_) files.addSearchPath(folder_, true);
}

void LayoutOverrides::write(const std::string& file, const std::string& text) const {
    std::ofstream(folder_ + "/" + file, std::ios::binary | std::ios::trunc) << text;
}

void LayoutOverrides::writeRenamed(const std::string& file, std::string_view path) const {
    nlohmann::json layout = shippedLayout(file);
    nlohmann::json* node = nodeAt(layout, path);
    // A failed ASSERT returns from the function, so a wrong path writes no file.
    ASSERT_NE(node, nullptr) << file << " has no " << path;
    (*node)["name"] = (*node)["name"].get<std::string>() + "_renamed";
    write(file, layout.dump());
}

void LayoutOverrides::writeRetyped(const std::string& file, std::string_view path,
                                   const char* type) const {
    nlohmann::json layout = shippedLayout(file);
    nlohmann::json* node = nodeAt(layout, path);
    ASSERT_NE(node, nullptr) << file << " has no " << path;
    (*node)["type"] = type;
    write(file, layout.dump());
}

void LayoutOverrides::clear() const {
    std::error_code ignored;
    // Only the contents go. The folder stays, so later writes still work.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored))
        std::filesystem::remove(entry.path(), ignored);
}

}  // namespace layouttest
