// Feeds arbitrary bytes to the store's decoder. The first byte picks the mode:
// odd takes the rest as a whole file; even wraps the rest in a header with
// correct checksums, so the fuzzer reaches the record parser instead of
// stopping at a checksum it cannot guess. A file that decodes must encode
// back to the very same bytes (the format has one spelling per state).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/Crc32c.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/StoreFileFormat.h"

namespace {

void putU32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = char(v >> (8 * i));
}

std::string withValidHeader(std::string_view payload) {
    std::string out(engine::StoreFileFormat::kHeaderSize, '\0');
    out.replace(0, 4, "KKVS");
    putU32(out, 4, engine::StoreFileFormat::kVersion);
    out[8] = 5;  // generation 5
    putU32(out, 16, uint32_t(payload.size()));
    putU32(out, 20, engine::crc32c(payload));
    putU32(out, 24, engine::crc32c(std::string_view(out).substr(0, 24)));
    out.append(payload);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes = (data[0] & 1) ? std::string(rest) : withValidHeader(rest);

    std::map<std::string, engine::KeyValueStore::Value, std::less<>> values;
    uint64_t generation = 0;
    if (!engine::KeyValueStore::decode(bytes, values, generation)) return 0;
    if (engine::StoreFileFormat::encode(values, generation) != bytes) std::abort();
    return 0;
}
