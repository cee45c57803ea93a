// Host texts in the result query: the bytes that would break the query or
// are not plain ASCII are percent-encoded; the unreserved ones stay.
#include <gtest/gtest.h>

#include <string>

#include "quest/ResultQueryEncoding.h"

namespace {

// Runs percentEncodeQueryValue over pairs of input and expected text, one test per pair.
struct Encoding {
    std::string text;
    std::string expected;
};

class ResultQueryEncodingTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(ResultQueryEncodingTest, EncodesEveryByteOutsideTheUnreservedSet) {
    EXPECT_EQ(percentEncodeQueryValue(GetParam().text), GetParam().expected);
}

// Encoding works on bytes, not characters: 東 is three bytes in UTF-8 and becomes %E6%9D%B1. The
// percent sign is encoded too, or "100%" would be misread on decoding. The text with a zero byte
// needs its length of 8 spelled out, since a C string would end after "nul". The last case is not
// valid UTF-8 and is still encoded byte by byte.
INSTANTIATE_TEST_SUITE_P(Texts, ResultQueryEncodingTest,
                         ::testing::Values(Encoding{"", ""}, Encoding{"AZaz09-._~", "AZaz09-._~"},
                                           Encoding{"-1", "-1"}, Encoding{"a&b=c#d", "a%26b%3Dc%23d"},
                                           Encoding{"two words", "two%20words"}, Encoding{"100%", "100%25"},
                                           Encoding{"1+1", "1%2B1"},
                                           Encoding{"/?:@!$'()*,;", "%2F%3F%3A%40%21%24%27%28%29%2A%2C%3B"},
                                           Encoding{"東京", "%E6%9D%B1%E4%BA%AC"},
                                           Encoding{"line\nfeed\t", "line%0Afeed%09"},
                                           Encoding{std::string("nul\0del\x7F", 8), "nul%00del%7F"},
                                           Encoding{"\xFF\x80", "%FF%80"}));

}  // namespace
