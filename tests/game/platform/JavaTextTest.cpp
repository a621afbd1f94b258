// The game's UTF-8 text and the UTF-16 of Java strings, both ways.
#include <gtest/gtest.h>

#include "host/android/jni/JavaText.h"

namespace {

TEST(JavaTextTest, WellFormedTextRoundTrips) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "BONUS-2024", u"BONUS-2024"},
        {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"Chinese", "期待来世！", u"期待来世！"},
        {"beyond the first 65536: a surrogate pair", "\xF0\x9F\x8E\x81", u"\U0001F381"},
        {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(java_text::toUtf16(c.utf8), c.utf16);
        EXPECT_EQ(java_text::toUtf8(c.utf16), c.utf8);
    }
}

TEST(JavaTextTest, MalformedInputBecomesReplacementCharacters) {
    struct Utf8Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } utf8Cases[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"cut short at the end", "a\xE6\x9C", u"a\uFFFD\uFFFD"},
        {"lead byte followed by ASCII", "\xE6z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate (modified UTF-8)", "\xED\xA0\xBD\xED\xBC\x81",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const Utf8Case& c : utf8Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(java_text::toUtf16(c.utf8), c.utf16);
    }

    struct Utf16Case {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    } utf16Cases[] = {
        {"lone high surrogate at the end", u"a\xD83C", "a\xEF\xBF\xBD"},
        {"lone low surrogate", std::u16string{u'\xDF81', u'b'},
         "\xEF\xBF\xBD"
         "b"},
        {"high surrogate before a letter", std::u16string{u'\xD83C', u'b'},
         "\xEF\xBF\xBD"
         "b"},
    };
    for (const Utf16Case& c : utf16Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(java_text::toUtf8(c.utf16), c.utf8);
    }
}

}  // namespace
