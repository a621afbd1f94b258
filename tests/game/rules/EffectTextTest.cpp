/*
 * Checks how an effect text with a printf-style place is filled with a number. A table of texts
 * goes through one parameterised test, while separate tests cover the widest accepted conversion
 * and texts with NUL bytes. Together they pin down that the first acceptable floating-point
 * conversion is formatted and that other conversions come out as they were written.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/EffectText.h"

namespace {

struct Case {
    const char* text;
    double value;
    const char* shown;
};

// The fixture holds no state; it only carries one Case per run.
class EffectTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(EffectTextTest, FillsOneFloatingPointPlaceAndShowsTheRestAsText) {
    EXPECT_EQ(EffectText::fill(GetParam().text, GetParam().value), GetParam().shown)
        << GetParam().text;
}

// The exact tie 3.25 gives 3.2 because printf rounds it to the even digit. A doubled percent sign
// becomes one even beside a place that is not filled, as in the %d%% case. Star widths, positional
// arguments, %Lf and oversized widths or precisions stay as text.
INSTANTIATE_TEST_SUITE_P(
    Texts, EffectTextTest,
    ::testing::Values(
        Case{"攻击力 +%.0f%%", 30.0f, "攻击力 +30%"}, Case{"会心率 +%.1f%%", 2.5f, "会心率 +2.5%"},
        Case{"%5.1f|", 3.25, "  3.2|"}, Case{"%-6.2f|", 1.5, "1.50  |"}, Case{"%+.0f", 7, "+7"},
        Case{"%lf", 0.5, "0.500000"}, Case{"%e", 1000, "1.000000e+03"}, Case{"%g%%", 0.25, "0.25%"},
        Case{"%.f", 2.6, "3"}, Case{"没有效果", 9, "没有效果"},
        // Only one place is filled; everything else stays plain text.
        Case{"%.0f and %.0f", 4, "4 and %.0f"}, Case{"%s %n %d %x %p", 1, "%s %n %d %x %p"},
        Case{"%d%% then %.0f", 2, "%d% then 2"}, Case{"%", 1, "%"}, Case{"100%", 1, "100%"},
        Case{"%*.*f", 1, "%*.*f"}, Case{"%1$f", 1, "%1$f"}, Case{"%Lf", 1, "%Lf"},
        Case{"%999999999f", 1, "%999999999f"}, Case{"%.500f", 1, "%.500f"}));

// Zero with 30 decimals takes 32 characters, so 32 blanks pad it to 64. 1e308 has 309 digits
// before the point and overruns the width, which is a minimum and must not cut the number.
TEST(EffectTextTest, WidestAndLongestAcceptedConversionsAreShownWhole) {
    EXPECT_EQ(EffectText::fill("%64.30f", 0), std::string(32, ' ') + "0." + std::string(30, '0'));
    const std::string huge = EffectText::fill("%64.30f", 1e308);
    EXPECT_EQ(huge.size(), 309u + 1u + 30u);
    EXPECT_EQ(huge.substr(0, 3), "100");
}

}  // namespace

namespace {

// A NUL byte is text like any other, never a flag or a conversion letter.
TEST(EffectTextNulTest, NulBytesNeverCompleteAConversion) {
    using namespace std::string_literals;
    // These are std::string members because a const char* would end at the first NUL and hide the
    // bytes under test.
    struct NulCase {
        std::string text;
        std::string shown;
    };
    // In the last text the NUL breaks off the first conversion, which stays as text and does not
    // use up the value: the complete %.1f after it still receives 2.5.
    for (const NulCase& c : {NulCase{"%8\0"s, "%8\0"s}, NulCase{"%\0f"s, "%\0f"s},
                             NulCase{"a%.1\0f%.1f"s, "a%.1\0f2.5"s}}) {
        EXPECT_EQ(EffectText::fill(c.text, 2.5), c.shown);
    }
}

}  // namespace
