// JavaText: the game's UTF-8 text and the UTF-16 of Java strings. JNI's own
// "UTF" calls use a modified UTF-8 (characters beyond the first 65536 as two
// three-byte halves, NUL as two bytes) that is not the game's UTF-8, so the
// bridge converts through UTF-16 itself. Bytes that are not UTF-8 and unpaired
// surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace java_text {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace java_text
