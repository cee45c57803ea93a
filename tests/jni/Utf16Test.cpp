// UTF-16 and UTF-8 conversion of the JNI glue: characters outside the Basic
// Multilingual Plane and NUL survive, ill-formed input becomes U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "jni/Utf16.h"

namespace {

using jnibridge::utf16FromUtf8;
using jnibridge::utf8FromUtf16;

// Checks the two converters between UTF-16 and UTF-8 against fixed tables. Well-formed rows run in
// both directions, so one row pins both functions. Ill-formed input runs one way at a time, since
// U+FFFD does not tell which units it replaced.
struct WellFormed {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// The NUL row gives a length of 3, because a string built from a bare literal would end at the NUL
// and hold just "a".
const WellFormed kWellFormed[] = {
    {"empty", u"", ""},
    {"ascii", u"setDispatchFlag", "setDispatchFlag"},
    {"japanese", u"エラーコード204",
     "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89"
     "204"},
    {"emoji outside the BMP", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"embedded NUL", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"two-byte forms", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
    {"highest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
};

TEST(Utf16, WellFormedTextConvertsExactlyBothWays) {
    for (const WellFormed& c : kWellFormed) {
        EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.name;
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.name;
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(utf8FromUtf16(u"a\xD800"), "a" + fffd);
    EXPECT_EQ(utf8FromUtf16(u"\xDC00z"), fffd + "z");
    // A low surrogate before a high one is no pair: two replacements.
    EXPECT_EQ(utf8FromUtf16(u"\xDE00\xD83D"), fffd + fffd);
    // The first D83D meets another high surrogate and is replaced alone; the second still pairs
    // with DE00 and gives U+1F600.
    EXPECT_EQ(utf8FromUtf16(u"\xD83D\xD83D\xDE00"), fffd + "\xF0\x9F\x98\x80");
}

// The number of U+FFFD is part of the expectation. E3 82 could begin a valid character, so both
// bytes share one replacement; C0 can never lead, so C0 80 gives two.
struct IllFormed {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// One U+FFFD per maximal ill-formed subsequence.
const IllFormed kIllFormed[] = {
    {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
    {"truncated three-byte form at the end", "\xE3\x82", u"\uFFFD"},
    {"truncated form before ASCII", "\xE3\x82z", u"\uFFFDz"},
    {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
    {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"invalid lead byte", "\xFF", u"\uFFFD"},
    {"truncated four-byte form", "\xF0\x9F\x98z", u"\uFFFDz"},
};

TEST(Utf16, IllFormedUtf8BecomesReplacementCharacters) {
    for (const IllFormed& c : kIllFormed) EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.name;
}

}  // namespace
