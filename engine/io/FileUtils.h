// Files of the app: resources found through ordered search paths, and the
// writable folder where the store, screenshots and other user data live.
//
// A name resolves against each search path in order (a relative search path
// is taken inside the resource root), then against the resource root itself,
// so both "GameScene.csb" and "res/bg_stg01_00.png" style names are found.
// An absolute name is used as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();
    // Back to a blank state (no root, no search paths); for tests.
    static void resetInstance();

    void setResourceRoot(std::string root);
    const std::string& resourceRoot() const { return resourceRoot_; }

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of the first match, or "" when the file is nowhere.
    std::string fullPathForFilename(std::string_view name) const;
    // The same into path, in the storage path already has (for lookups made
    // every frame); false, with path empty, when the file is nowhere.
    bool fullPathForFilename(std::string_view name, std::string& path) const;
    bool isFileExist(std::string_view name) const;

    // Whole file by name or full path; nullopt when missing or unreadable.
    std::optional<std::string> getStringFromFile(std::string_view name) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(std::string_view name) const;

    bool writeStringToFile(std::string_view content, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool createDirectories(const std::string& fullPath) const;

    // Folder for user data, ending in '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(std::string folder);

    // When on, a failed lookup prints one line on stderr (developer builds).
    void setPopupNotify(bool on) { notifyMissing_ = on; }
    bool isPopupNotify() const { return notifyMissing_; }

private:
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool notifyMissing_ = false;
};

}  // namespace engine
