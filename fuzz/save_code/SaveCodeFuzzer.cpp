// Feeds arbitrary text to the saved-game code's import. The first byte picks
// the mode: odd takes the rest as the pasted code; even takes the rest as the
// store file inside and wraps it in a correct code (compressed, Base64,
// checksummed), so the fuzzer reaches the store decoder behind the checksum.
// An accepted code must export back to a code that imports to the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/ByteCoding.h"
#include "engine/io/Crc32c.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SaveCode.h"

namespace {

std::string wrapped(std::string_view file) {
    const std::string text =
        "KKSAVE1." + engine::bytes::encodeBase64(engine::bytes::deflate({file.begin(), file.end()}));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", engine::crc32c(text));
    return text + "." + hex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string code = (data[0] & 1) ? std::string(rest) : wrapped(rest);

    engine::KeyValueStore store;  // in memory: flushes write nothing
    store.setInt("before", 1);
    const auto before = store.values();
    if (SaveCode::importCode(code, store) != SaveCode::Refusal::None) {
        if (store.values() != before) std::abort();  // a refusal changed the store
        return 0;
    }
    engine::KeyValueStore again;
    if (SaveCode::importCode(SaveCode::exportCode(store), again) != SaveCode::Refusal::None)
        std::abort();
    if (again.values() != store.values()) std::abort();
    return 0;
}
