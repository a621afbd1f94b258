// PngHeader: the first bytes of a PNG of a given size. Without a render device
// a texture keeps only its size, and these bytes are all it reads, so the
// readers' targets can give sheets, fonts and particles pictures cheaply.
#pragma once

#include <cstdint>
#include <vector>

namespace kk::fuzz {

inline std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
    return bytes;
}

}  // namespace kk::fuzz
