/*
 * Picks a decoder from the first two bytes, turns the text into code points and gathers the CJK
 * ones into a set, so repeats collapse and the order is by code point. FF FE means little-endian
 * UTF-16 and FE FF big-endian; everything else, empty input included, is read as UTF-8.
 */
#include "Utf8Scan.h"

namespace content {

namespace {

std::u32string decodeUtf16(const std::string& bytes, bool bigEndian) {
    std::u32string out;
    // Starts at 2 because the caller has already matched the byte-order mark there. An odd last
    // byte is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        char32_t unit = (hi << 8) | lo;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const auto hi2 = static_cast<unsigned char>(bytes[bigEndian ? i + 2 : i + 3]);
            const auto lo2 = static_cast<unsigned char>(bytes[bigEndian ? i + 3 : i + 2]);
            const char32_t low = (hi2 << 8) | lo2;
            // A surrogate pair joins into one code point: D840 DC0B gives 0x10000 + (0x40 << 10) +
            // 0x0B = 0x2000B.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        out.push_back(unit);
    }
    return out;
}

// Malformed bytes are skipped: a stray byte must not hide the characters after it.
std::u32string decodeUtf8(const std::string& bytes) {
    std::u32string out;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int length = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        if (length == 0 || i + length > bytes.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E4 B8 AD the length is 3 and the mask
        // 0x0F, so c goes 0x4, 0x138, 0x4E2D.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (valid) out.push_back(c);
        // After a broken sequence only the lead byte is skipped, so in E4 41 42 both letters are
        // still read.
        i += valid ? length : 1;
    }
    return out;
}

}  // namespace

bool isCjk(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) ||  // kana
           (c >= 0x3400 && c <= 0x9FFF) ||  // ideographs
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF5E) ||
           (c >= 0x3001 && c <= 0x303F);
}

std::set<char32_t> cjkCharacters(const std::string& bytes) {
    std::u32string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        text = decodeUtf16(bytes, false);
    } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
               static_cast<unsigned char>(bytes[1]) == 0xFF) {
        text = decodeUtf16(bytes, true);
    } else {
        text = decodeUtf8(bytes);
    }
    std::set<char32_t> found;
    for (char32_t c : text) {
        if (isCjk(c)) found.insert(c);
    }
    return found;
}

}  // namespace content
