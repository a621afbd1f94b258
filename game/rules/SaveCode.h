// SaveCode: the whole saved game as one line of text, to carry it to another
// machine. "KKSAVE<version>." + Base64 of the compressed store file +
// "." + the CRC-32C of everything before it in hexadecimal. The store file
// inside keeps its own header and checksums, so a code that reads at all is
// the store as it was, value for value. Whitespace in a pasted code is
// ignored; anything else wrong refuses the whole code, and so does a value
// the game cannot reach (SavedRanges).
#pragma once

#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

class SaveCode {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kPrefix = "KKSAVE";
    // Far above any real saved game (a few kilobytes), far below a harmful size.
    static constexpr size_t kMaxCodeLength = 1u << 20;

    enum class Refusal { None, Empty, TooLong, Foreign, NewerVersion, Damaged, OutOfRange, NotSaved };

    static std::string exportCode(const engine::KeyValueStore& store);
    // Replaces everything the store holds with the code's saved game and
    // flushes once. On any refusal (a flush that fails included) the store
    // is left exactly as it was, in memory and on disk. For OutOfRange,
    // `detail` (when given) names the values and their ranges, one a line.
    static Refusal importCode(std::string_view code, engine::KeyValueStore& store,
                              std::string* detail = nullptr);
    // What a player is told about a refusal (empty for None).
    static std::string messageFor(Refusal refusal);
};
