#include "game/story/Utf8Reveal.h"

#include <algorithm>

size_t utf8CharacterLength(std::string_view text, size_t offset) {
    if (offset >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[offset]);
    size_t width = 4;
    if (lead < 0x80)
        width = 1;
    else if (lead <= 0xDF)
        width = 2;
    else if (lead <= 0xEF)
        width = 3;
    return std::min(width, text.size() - offset);
}
