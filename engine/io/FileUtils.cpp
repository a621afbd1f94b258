#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <system_error>

#include "engine/io/AtomicFileWriter.h"

namespace engine {
namespace {

constexpr const char* kGameFolderName = "kubikatana";

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> slot;
    return slot;
}

bool isAbsolute(std::string_view name) { return !name.empty() && name.front() == '/'; }

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

// Appends name to path as joinPath(path, name) would make it.
void appendJoined(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

// SDL's reader opens a relative name inside the app's package on the phone
// (its assets have no folder to look at) and a file elsewhere.
bool isPackageAsset(const std::string& path) {
#ifdef __ANDROID__
    return !isAbsolute(path);
#else
    (void)path;
    return false;
#endif
}

bool isRegularFile(const std::string& path) {
    if (isPackageAsset(path)) {
        // The package never changes while the app runs, and some names are
        // looked up every frame: each is opened once.
        static std::mutex mutex;
        static std::unordered_map<std::string, bool> known;
        std::lock_guard<std::mutex> lock(mutex);
        auto found = known.find(path);
        if (found != known.end()) return found->second;
        SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
        if (stream) SDL_RWclose(stream);
        return known[path] = stream != nullptr;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The whole content through SDL's reader; nullopt when it cannot be read.
std::optional<std::string> readWhole(const std::string& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) return std::nullopt;
    std::string content;
    const Sint64 size = SDL_RWsize(stream);
    if (size > 0) content.reserve(size_t(size));
    char buffer[64 * 1024];
    bool failed = false;
    for (;;) {
        const size_t got = SDL_RWread(stream, buffer, 1, sizeof buffer);
        if (got == 0) {
            // SDL tells an error from the end only through its message.
            failed = SDL_RWtell(stream) < size;
            break;
        }
        content.append(buffer, got);
    }
    SDL_RWclose(stream);
    if (failed) return std::nullopt;
    return content;
}

std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// $XDG_DATA_HOME/<game>/, falling back to ~/.local/share/<game>/ as the XDG rules say.
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && isAbsolute(dataHome)) return joinPath(dataHome, kGameFolderName) + '/';
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return joinPath(home, ".local/share/") + kGameFolderName + '/';
    return std::string("./") + kGameFolderName + '/';
}

}  // namespace

FileUtils& FileUtils::instance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<FileUtils>();
    return *slot;
}

void FileUtils::resetInstance() { instanceSlot() = std::make_unique<FileUtils>(); }

void FileUtils::setResourceRoot(std::string root) { resourceRoot_ = std::move(root); }

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(std::string path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), std::move(path));
    } else {
        searchPaths_.push_back(std::move(path));
    }
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    std::string path;
    fullPathForFilename(name, path);
    return path;
}

bool FileUtils::fullPathForFilename(std::string_view name, std::string& path) const {
    path.clear();
    if (name.empty()) return false;
    if (isAbsolute(name)) {
        path.assign(name);
        if (isRegularFile(path)) return true;
    } else {
        for (const std::string& searchPath : searchPaths_) {
            if (isAbsolute(searchPath)) {
                path.assign(searchPath);
            } else {
                path.assign(resourceRoot_);
                appendJoined(path, searchPath);
            }
            appendJoined(path, name);
            if (isRegularFile(path)) return true;
        }
        path.assign(resourceRoot_);
        appendJoined(path, name);
        if (isRegularFile(path)) return true;
        // Under a relative root the paths found are relative too; one handed
        // back (a cache reading the file it found) names its file already.
        if (const std::string root = withTrailingSlash(resourceRoot_);
            !root.empty() && !isAbsolute(root) && name.substr(0, root.size()) == root) {
            path.assign(name);
            if (isRegularFile(path)) return true;
        }
    }
    path.clear();
    if (notifyMissing_) {
        std::fprintf(stderr, "FileUtils: file not found: %.*s\n", int(name.size()), name.data());
    }
    return false;
}

bool FileUtils::isFileExist(std::string_view name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readWhole(path);
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(std::string_view name) const {
    auto content = getStringFromFile(name);
    if (!content) return std::nullopt;
    return std::vector<uint8_t>(content->begin(), content->end());
}

bool FileUtils::writeStringToFile(std::string_view content, const std::string& fullPath) const {
    std::string error;
    return AtomicFileWriter::replaceFile(fullPath, content, error);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    return std::remove(fullPath.c_str()) == 0;
}

bool FileUtils::createDirectories(const std::string& fullPath) const {
    std::error_code ec;
    std::filesystem::create_directories(fullPath, ec);
    return std::filesystem::is_directory(fullPath, ec);
}

std::string FileUtils::getWritablePath() const {
    std::string folder = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    createDirectories(folder);
    return folder;
}

void FileUtils::setWritablePath(std::string folder) {
    writablePath_ = withTrailingSlash(std::move(folder));
}

}  // namespace engine
