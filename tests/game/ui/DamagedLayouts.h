// Damaged copies of the game's layouts for tests: the shipped file parsed,
// one node renamed or given another type, or any text at all, written to a
// folder that the file search tries before the game's own resources.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace layouttest {

// The layout as the game ships it (res/scene or res/layer).
nlohmann::json shippedLayout(const std::string& file);
// The node at a path of names ("skil_banner/btn_skil1/bar") below the root;
// null when there is none.
nlohmann::json* nodeAt(nlohmann::json& layout, std::string_view path);
// The path of every named node below the root, parents first.
std::vector<std::string> namedPaths(const nlohmann::json& layout);

class LayoutOverrides {
public:
    // A fresh folder, put in front of the current search paths.
    LayoutOverrides();
    ~LayoutOverrides();
    LayoutOverrides(const LayoutOverrides&) = delete;
    LayoutOverrides& operator=(const LayoutOverrides&) = delete;

    // Puts the folder in front again, after something has set the search paths.
    void install() const;
    const std::string& folder() const { return folder_; }

    void write(const std::string& file, const std::string& text) const;
    // The shipped layout with the node at `path` renamed, so it is not found.
    void writeRenamed(const std::string& file, std::string_view path) const;
    // The shipped layout with the node at `path` of another type.
    void writeRetyped(const std::string& file, std::string_view path, const char* type) const;
    // Back to the shipped files.
    void clear() const;

private:
    std::string folder_;
};

}  // namespace layouttest
