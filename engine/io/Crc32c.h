// CRC-32C (Castagnoli), the checksum of the store's file format.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Checksum of data; pass a previous result as crc to continue over more bytes.
uint32_t crc32c(std::string_view data, uint32_t crc = 0);

}  // namespace engine
