#include "host/desktop/services/DesktopPicturesFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace DesktopPicturesFolder {

namespace {

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR";
constexpr const char* kDefaultFolder = "/Pictures";
// A user-dirs file is a few lines; anything larger is not one.
constexpr std::streamsize kMostBytesRead = 64 * 1024;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string accountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return "";
    return found->pw_dir;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The text between the double quotes, backslash escapes undone; nothing when
// the quotes do not close at the end of the value.
std::optional<std::string> unquoted(std::string_view value) {
    if (value.size() < 2 || value.front() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            out += value[++i];
        } else if (c == '"') {
            if (i + 1 != value.size()) return std::nullopt;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::optional<std::string> readSmallFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(size_t(kMostBytesRead), '\0');
    file.read(text.data(), kMostBytesRead);
    text.resize(size_t(file.gcount()));
    return text;
}

}  // namespace

Environment Environment::fromProcess() {
    Environment environment;
    environment.home = environmentValue("HOME");
    if (environment.home.empty()) environment.home = accountHome();
    environment.configHome = environmentValue("XDG_CONFIG_HOME");
    return environment;
}

std::optional<std::string> userDirsEntry(std::string_view fileText, std::string_view key,
                                         const std::string& home) {
    std::optional<std::string> found;
    std::istringstream lines{std::string(fileText)};
    for (std::string line; std::getline(lines, line);) {
        std::string_view entry = trimmed(line);
        if (entry.empty() || entry.front() == '#') continue;
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos || trimmed(entry.substr(0, equals)) != key) continue;
        std::optional<std::string> value = unquoted(trimmed(entry.substr(equals + 1)));
        if (!value) continue;
        constexpr std::string_view kHome = "$HOME";
        std::string path;
        if (value->compare(0, kHome.size(), kHome) == 0 &&
            (value->size() == kHome.size() || (*value)[kHome.size()] == '/')) {
            if (home.empty()) continue;
            path = home + value->substr(kHome.size());
        } else if (!value->empty() && value->front() == '/') {
            path = *value;
        } else {
            continue;  // relative paths and other variables mean nothing here
        }
        // The home folder itself marks the entry as switched off.
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (path == home) continue;
        found = path;  // the last valid line wins, as the desktop's own tools read it
    }
    return found;
}

std::string locate(const Environment& environment) {
    std::string configHome = environment.configHome;
    if (configHome.empty() || configHome.front() != '/') {
        if (environment.home.empty()) return "";
        configHome = environment.home + "/.config";
    }
    if (auto text = readSmallFile(configHome + "/user-dirs.dirs"))
        if (auto folder = userDirsEntry(*text, kPicturesKey, environment.home)) return *folder;
    if (environment.home.empty()) return "";
    return environment.home + kDefaultFolder;
}

}  // namespace DesktopPicturesFolder
