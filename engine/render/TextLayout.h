// TextLayout: breaks UTF-8 text into lines for a label: at each '\n' and,
// when a width is given, wherever the next piece would run past it. Latin
// words break at spaces; CJK text breaks between any two characters, except
// that closing punctuation stays with the character before it, an opening
// bracket with the one after it, and a name the game keeps whole is never
// parted; a piece wider than the whole line is cut between characters.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextLayout {
public:
    // Pixel width of a run of text on one line.
    using Measure = std::function<int(std::string_view)>;

    // maxWidth <= 0: no wrapping, lines only at '\n'.
    static std::vector<std::string> wrap(std::string_view text, int maxWidth,
                                         const Measure& measure);
    // The byte length of the UTF-8 character starting with this byte (1 for a
    // stray continuation byte, so broken text still advances).
    static size_t characterLength(unsigned char leadByte);
    // Characters between which a line may break with no space (CJK ideographs,
    // kana, hangul, full-width forms and punctuation).
    static bool breaksAnywhere(char32_t codepoint);
    // Punctuation that never starts a line (。，、？！ and the closing brackets,
    // full-width and ASCII) and brackets that never end one.
    static bool closesText(char32_t codepoint);
    static bool opensText(char32_t codepoint);
    // Words a line never breaks inside (the names of the game's people and
    // things), for every label from now on; replaces the earlier list.
    static void keepWhole(std::vector<std::string> words);
    static const std::vector<std::string>& wordsKeptWhole();
    // The code points of UTF-8 text; a malformed byte stands for itself.
    static std::u32string codepoints(std::string_view text);
};

}  // namespace engine
