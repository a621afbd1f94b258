#include "game/rules/EffectText.h"

#include <cstdio>

namespace {

constexpr int kMaxWidth = 64;
constexpr int kMaxPrecision = 30;

// Reads a decimal field of at most two digits; false when it is longer or
// larger than limit, so a huge width cannot ask for a huge output.
bool readSmallNumber(std::string_view text, size_t& pos, int limit) {
    int digits = 0;
    int number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        number = number * 10 + (text[pos] - '0');
        ++pos;
        if (++digits > 2 || number > limit) return false;
    }
    return true;
}

// strchr would also match the terminating NUL, letting a NUL byte of the text
// pass for a flag or a conversion letter.
bool isOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// A conversion spec starting at text[start] == '%': its length when it is one
// floating-point conversion we accept, 0 otherwise.
size_t floatConversionLength(std::string_view text, size_t start) {
    size_t pos = start + 1;
    while (pos < text.size() && isOneOf(text[pos], "-+ #0")) ++pos;
    if (!readSmallNumber(text, pos, kMaxWidth)) return 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (!readSmallNumber(text, pos, kMaxPrecision)) return 0;
    }
    if (pos < text.size() && text[pos] == 'l') ++pos;  // "%lf" means the same as "%f"
    if (pos >= text.size() || !isOneOf(text[pos], "fFeEgGaA")) return 0;
    return pos + 1 - start;
}

}  // namespace

std::string EffectText::fill(std::string_view text, double value) {
    std::string result;
    result.reserve(text.size() + 16);
    bool valueUsed = false;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '%') {
            result += text[pos++];
            continue;
        }
        if (pos + 1 < text.size() && text[pos + 1] == '%') {
            result += '%';
            pos += 2;
            continue;
        }
        size_t length = valueUsed ? 0 : floatConversionLength(text, pos);
        if (length == 0) {
            result += text[pos++];
            continue;
        }
        // The spec is rebuilt from the accepted characters only, without 'l'.
        std::string spec;
        for (size_t i = pos; i < pos + length; ++i)
            if (text[i] != 'l') spec += text[i];
        // Width and precision are bounded, so the largest double fits.
        char formatted[512];
        std::snprintf(formatted, sizeof formatted, spec.c_str(), value);
        result += formatted;
        valueUsed = true;
        pos += length;
    }
    return result;
}
