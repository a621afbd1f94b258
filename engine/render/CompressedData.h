// CompressedData: Base64 text and gzip / zlib streams, as particle files and
// the game embed small pictures. Decoding stops at a size cap, so a hostile
// "zip bomb" costs at most the cap.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/ByteCoding.h"

namespace engine {

class CompressedData {
public:
    static constexpr size_t kDefaultInflateCap = bytes::kDefaultInflateCap;

    // Standard Base64; whitespace is skipped. Nullopt on any other stray character.
    static std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);
    // A gzip or zlib stream inflated; nullopt when corrupt or larger than cap.
    static std::optional<std::vector<uint8_t>> inflate(const std::vector<uint8_t>& compressed,
                                                       size_t cap = kDefaultInflateCap);
    static bool isCompressed(const std::vector<uint8_t>& bytes);
    // Base64 text that holds a picture, compressed or not.
    static std::optional<std::vector<uint8_t>> decodeEmbeddedImage(std::string_view base64Text);
};

}  // namespace engine
