// The byte layout of the key-value store's file.
//
// Header, 28 bytes, little-endian:
//   0  magic "KKVS"
//   4  u32 format version (1)
//   8  u64 generation, one more on every flush
//  16  u32 payload length
//  20  u32 CRC-32C of the payload
//  24  u32 CRC-32C of bytes 0..23, so a flipped bit in the generation or
//      length is caught as surely as one in the payload
// Payload: records in strictly increasing key order, each
//   u8 type (1 bool, 2 int32, 3 double, 4 string), u32 key length, key bytes,
//   then the value: u8 0/1, 4-byte int, 8-byte IEEE double bits, or
//   u32 length + bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/io/KeyValueStore.h"

namespace engine {

class StoreFileFormat {
public:
    using Values = std::map<std::string, KeyValueStore::Value, std::less<>>;

    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 28;
    // Far above any real save; a larger file is treated as damage, never read whole.
    static constexpr size_t kMaxFileSize = 64u << 20;

    static std::string encode(const Values& values, uint64_t generation);
    // Empty on success (values and generation filled); otherwise why the bytes
    // are not a valid file, and the outputs are untouched.
    static std::string decode(std::string_view bytes, Values& values, uint64_t& generation);
};

}  // namespace engine
