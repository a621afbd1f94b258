// Feeds arbitrary bytes to the decoders of embedded pictures: Base64 text,
// gzip and zlib streams (held to a size cap) and the two together.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/CompressedData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = engine::CompressedData::decodeBase64(text))
        engine::CompressedData::inflate(*bytes, 1 << 20);
    engine::CompressedData::inflate(std::vector<uint8_t>(data, data + size), 1 << 20);
    engine::CompressedData::decodeEmbeddedImage(text);
    return 0;
}
