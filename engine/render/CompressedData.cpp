#include "engine/render/CompressedData.h"

#include "engine/io/ByteCoding.h"

namespace engine {

std::optional<std::vector<uint8_t>> CompressedData::decodeBase64(std::string_view text) {
    return bytes::decodeBase64(text);
}

bool CompressedData::isCompressed(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 2) return false;
    if (bytes[0] == 0x1f && bytes[1] == 0x8b) return true;                    // gzip
    return (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;  // zlib
}

std::optional<std::vector<uint8_t>> CompressedData::inflate(const std::vector<uint8_t>& compressed,
                                                            size_t cap) {
    return bytes::inflate(compressed, cap);
}

std::optional<std::vector<uint8_t>> CompressedData::decodeEmbeddedImage(
    std::string_view base64Text) {
    auto bytes = decodeBase64(base64Text);
    if (!bytes || bytes->empty()) return std::nullopt;
    if (!isCompressed(*bytes)) return bytes;
    return inflate(*bytes);
}

}  // namespace engine
