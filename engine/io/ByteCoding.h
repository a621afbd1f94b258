// ByteCoding: bytes as Base64 text, and zlib / gzip streams. Decoding stops
// at a size cap, so a hostile "zip bomb" costs at most the cap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::bytes {

inline constexpr size_t kDefaultInflateCap = 16u << 20;

// Standard Base64 with padding.
std::string encodeBase64(const std::vector<uint8_t>& bytes);
// Standard Base64; whitespace is skipped. Nullopt on any other stray character.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);
// A zlib stream of the bytes, at the best compression.
std::vector<uint8_t> deflate(const std::vector<uint8_t>& bytes);
// A gzip or zlib stream inflated; nullopt when corrupt or larger than cap.
std::optional<std::vector<uint8_t>> inflate(const std::vector<uint8_t>& compressed,
                                            size_t cap = kDefaultInflateCap);

}  // namespace engine::bytes
