#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string>& keptWhole() {
    static std::vector<std::string> words;
    return words;
}

struct Piece {
    std::string_view text;
    bool space = false;
};

char32_t decode(std::string_view character) {
    auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(character[i])); };
    switch (character.size()) {
        case 2:
            return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
        case 3:
            return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) |
                   (b(3) & 0x3f);
        default:
            return b(0);
    }
}

// The longest word kept whole that starts at `at`; 0 when none does.
size_t wholeWordAt(std::string_view line, size_t at) {
    size_t longest = 0;
    for (const std::string& word : keptWhole())
        if (word.size() > longest && line.compare(at, word.size(), word) == 0)
            longest = word.size();
    return longest;
}

// Words, single spaces, single CJK characters and the names kept whole, in order.
std::vector<Piece> splitPieces(std::string_view line) {
    std::vector<Piece> pieces;
    size_t wordStart = std::string_view::npos;
    auto endWord = [&](size_t at) {
        if (wordStart != std::string_view::npos)
            pieces.push_back({line.substr(wordStart, at - wordStart), false});
        wordStart = std::string_view::npos;
    };
    for (size_t i = 0; i < line.size();) {
        size_t length = TextLayout::characterLength(static_cast<unsigned char>(line[i]));
        if (i + length > line.size()) length = line.size() - i;
        std::string_view character = line.substr(i, length);
        if (character == " " || character == "\t") {
            endWord(i);
            pieces.push_back({character, true});
        } else if (size_t whole = wholeWordAt(line, i); whole > 0) {
            endWord(i);
            pieces.push_back({line.substr(i, whole), false});
            length = whole;
        } else if (TextLayout::breaksAnywhere(decode(character))) {
            endWord(i);
            pieces.push_back({character, false});
        } else if (wordStart == std::string_view::npos) {
            wordStart = i;
        }
        i += length;
    }
    endWord(line.size());
    return pieces;
}

std::string_view firstCharacter(std::string_view text) {
    size_t length = TextLayout::characterLength(static_cast<unsigned char>(text[0]));
    return text.substr(0, std::min(length, text.size()));
}

std::string_view lastCharacter(std::string_view text) {
    size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xc0) == 0x80) --start;
    return text.substr(start);
}

// Closing punctuation joins the piece before it and an opening bracket the
// piece after it, so that neither can stand where a line breaks.
std::vector<Piece> joinPunctuation(std::vector<Piece> pieces) {
    std::vector<Piece> joined;
    for (const Piece& piece : pieces) {
        if (!joined.empty() && !piece.space && !joined.back().space) {
            Piece& before = joined.back();
            if (TextLayout::closesText(decode(firstCharacter(piece.text))) ||
                TextLayout::opensText(decode(lastCharacter(before.text)))) {
                // Neighbours in the same line: one view spans both.
                before.text =
                    std::string_view(before.text.data(), before.text.size() + piece.text.size());
                continue;
            }
        }
        joined.push_back(piece);
    }
    return joined;
}

void trimTrailingSpaces(std::string& line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
}

void wrapParagraph(std::string_view paragraph, int maxWidth, const TextLayout::Measure& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    bool continuation = false;
    auto finishLine = [&] {
        trimTrailingSpaces(line);
        lines.push_back(std::move(line));
        line.clear();
        continuation = true;
    };
    for (const Piece& piece : joinPunctuation(splitPieces(paragraph))) {
        if (piece.space && line.empty() && continuation) continue;
        std::string candidate = line + std::string(piece.text);
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (piece.space) {
            finishLine();
            continue;
        }
        if (!line.empty()) finishLine();
        if (measure(piece.text) <= maxWidth) {
            line = std::string(piece.text);
            continue;
        }
        // Wider than a whole line: cut it between characters, after the last
        // '/' that fits, else the last '-' or '_', where there is one (a path
        // breaks between its folders, not inside a name).
        for (size_t i = 0; i < piece.text.size();) {
            size_t length = TextLayout::characterLength(static_cast<unsigned char>(piece.text[i]));
            std::string_view character = piece.text.substr(i, length);
            std::string longer = line + std::string(character);
            if (!line.empty() && measure(longer) > maxWidth) {
                size_t cut = line.find_last_of('/');
                if (cut == std::string::npos) cut = line.find_last_of("-_");
                std::string carried;
                if (cut != std::string::npos && cut + 1 < line.size()) {
                    carried = line.substr(cut + 1);
                    line.resize(cut + 1);
                }
                finishLine();
                line = carried + std::string(character);
                // A carried tail that no longer fits with this character goes as it is.
                if (!carried.empty() && measure(line) > maxWidth) {
                    line = std::move(carried);
                    finishLine();
                    line = std::string(character);
                }
            } else {
                line = std::move(longer);
            }
            i += length;
        }
    }
    trimTrailingSpaces(line);
    lines.push_back(std::move(line));
}

}  // namespace

size_t TextLayout::characterLength(unsigned char leadByte) {
    if (leadByte < 0xc0) return 1;
    if (leadByte < 0xe0) return 2;
    if (leadByte < 0xf0) return 3;
    return 4;
}

bool TextLayout::breaksAnywhere(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) ||  // CJK radicals, kana, ideographs
           (c >= 0xac00 && c <= 0xd7af) ||  // hangul
           (c >= 0xf900 && c <= 0xfaff) ||  // compatibility ideographs
           (c >= 0xfe30 && c <= 0xfe4f) ||  // CJK compatibility forms
           (c >= 0xff00 && c <= 0xffef) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3ffff);  // supplementary ideographs
}

bool TextLayout::closesText(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"。，、．？！：；）」』】》〉〕］｝〗’”…‥・ー～々ゝゞぁぃぅぇぉっゃゅょァィゥェォッャュョ."
        U",!?:;)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool TextLayout::opensText(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【《〈〔［｛〖‘“([{¥$";
    return kOpening.find(c) != std::u32string_view::npos;
}

void TextLayout::keepWhole(std::vector<std::string> words) {
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
    keptWhole() = std::move(words);
}

const std::vector<std::string>& TextLayout::wordsKeptWhole() { return keptWhole(); }

std::u32string TextLayout::codepoints(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        size_t length = characterLength(static_cast<unsigned char>(text[i]));
        if (i + length > text.size()) length = text.size() - i;
        out.push_back(decode(text.substr(i, length)));
        i += length;
    }
    return out;
}

std::vector<std::string> TextLayout::wrap(std::string_view text, int maxWidth,
                                          const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0)
            wrapParagraph(paragraph, maxWidth, measure, lines);
        else
            lines.emplace_back(paragraph);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
