/*
 * Walks res/ once per root, sorts the files found and feeds each one's relative name and bytes
 * into one running digest, which is then joined to the version. The digest depends on names and
 * contents, not on where the folder stands or the order in which it lists them.
 */
#include "host/desktop/BuildIdentity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace kk::desktop {

namespace {

namespace fs = std::filesystem;

// 64-bit FNV-1a: a change of any byte, name or length changes the digest.
class Digest {
public:
    void add(const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            // char may be signed; without the cast a byte of 0x80 or more would spread its sign
            // over the upper bits.
            value_ ^= uint8_t(data[i]);
            value_ *= 0x100000001b3ull;
        }
    }
    // The NUL parts neighbours: "ab" then "c" does not feed the same bytes as "a" then "bc".
    void add(const std::string& text) { add(text.data(), text.size() + 1); }  // with its NUL
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

std::string digestOfFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(".")) {
            // Skipping a dotted folder's own entry is not enough; its contents would still be
            // walked.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(it->path());
    }
    // Listed in a fixed order, whatever order the folder gives.
    std::sort(files.begin(), files.end());
    Digest digest;
    std::vector<char> buffer(1 << 16);
    for (const fs::path& file : files) {
        digest.add(file.lexically_relative(folder).generic_string());
        std::ifstream in(file, std::ios::binary);
        // The last read falls short and fails yet still delivers bytes: 70000 come as 65536 and
        // 4464.
        while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
            digest.add(buffer.data(), size_t(in.gcount()));
        if (!in.eof()) digest.add("unreadable");
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
    return text;
}

}  // namespace

const char* BuildIdentity::programVersion() { return KK_PROGRAM_VERSION; }

std::string BuildIdentity::of(const std::string& resourceRoot) {
    static std::map<std::string, std::string> digests;
    auto [it, added] = digests.try_emplace(resourceRoot);
    if (added) it->second = digestOfFolder(fs::path(resourceRoot) / "res");
    return std::string(programVersion()) + " data " + it->second;
}

}  // namespace kk::desktop
