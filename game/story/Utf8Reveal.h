// Utf8Reveal: how far one step of a character-by-character reveal goes in
// UTF-8 text. The width follows from the lead byte alone (below 0x80 one
// byte, up to 0xDF two, up to 0xEF three, above that four), so a line mixing
// ASCII and Chinese shows one whole character per step. A damaged or cut-off
// last character never takes the step past the end of the text.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes of the character that starts at `offset`, at most what is left of
// the text; 0 at or past its end.
size_t utf8CharacterLength(std::string_view text, size_t offset);
