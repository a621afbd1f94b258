#include "engine/render/CompressedData.h"

#include <zlib.h>

namespace engine {

std::optional<std::vector<uint8_t>> CompressedData::decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char ch : text) {
        int value;
        if (ch >= 'A' && ch <= 'Z')
            value = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            value = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            value = ch - '0' + 52;
        else if (ch == '+')
            value = 62;
        else if (ch == '/')
            value = 63;
        else if (ch == '=') {
            padding = true;
            continue;
        } else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t')
            continue;
        else
            return std::nullopt;
        if (padding) return std::nullopt;  // data after the padding
        buffer = (buffer << 6) | uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(buffer >> bits));
        }
    }
    return out;
}

bool CompressedData::isCompressed(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 2) return false;
    if (bytes[0] == 0x1f && bytes[1] == 0x8b) return true;                    // gzip
    return (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;  // zlib
}

std::optional<std::vector<uint8_t>> CompressedData::inflate(const std::vector<uint8_t>& compressed,
                                                            size_t cap) {
    z_stream stream{};
    // 32 + 15: detect gzip or zlib headers by themselves.
    if (inflateInit2(&stream, 32 + 15) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = uInt(compressed.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        size_t produced = sizeof chunk - stream.avail_out;
        if (out.size() + produced > cap) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_DATA_ERROR;  // truncated stream
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> CompressedData::decodeEmbeddedImage(
    std::string_view base64Text) {
    auto bytes = decodeBase64(base64Text);
    if (!bytes || bytes->empty()) return std::nullopt;
    if (!isCompressed(*bytes)) return bytes;
    return inflate(*bytes);
}

}  // namespace engine
