// JSON text written by the desktop host stays valid JSON whatever the module sends.
#include <gtest/gtest.h>
#include <picojson.h>

#include <cmath>
#include <limits>
#include <string>

#include "desktop/JsonText.h"

namespace {

struct Quoting {
    // Raw bytes, which need not be valid UTF-8.
    std::string text;
    // The expected JSON, including the quotation marks around it.
    std::string quoted;
};

class JsonQuotedTest : public ::testing::TestWithParam<Quoting> {};

TEST_P(JsonQuotedTest, EscapesWhatJsonNeedsAndKeepsUtf8) {
    std::string quoted = desktop::jsonQuoted(GetParam().text);
    EXPECT_EQ(quoted, GetParam().quoted);
    picojson::value parsed;
    // picojson returns an empty string on success. Parsing the result with an independent reader
    // also catches a wrong expectation in the table, which the comparison above would accept.
    EXPECT_EQ(picojson::parse(parsed, quoted), "") << quoted;
}

INSTANTIATE_TEST_SUITE_P(
    Text, JsonQuotedTest,
    ::testing::Values(Quoting{"endActivity", "\"endActivity\""},
                      Quoting{"[domain]/battleResult/update?a=1&b=2", "\"[domain]/battleResult/update?a=1&b=2\""},
                      Quoting{"エラーコード204", "\"エラーコード204\""},
                      Quoting{"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
                      Quoting{"line\nnext\ttab\r", R"("line\nnext\ttab\r")"},
                      Quoting{std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
                      Quoting{"\x7f", R"("\u007f")"},
                      // A lone continuation byte, a cut-off sequence, an overlong form and a surrogate.
                      Quoting{"a\x80z", R"("a\ufffdz")"},
                      Quoting{"\xe3\x82", R"("\ufffd\ufffd")"},
                      Quoting{"\xc0\xaf", R"("\ufffd\ufffd")"},
                      Quoting{"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
                      Quoting{"\xf0\x9f\x8e\xae", "\"\xf0\x9f\x8e\xae\""}));

// Shortest means the fewest digits that read back as the same float, so 10.0f has no decimal
// point. JSON has no number for infinity or NaN, so they are written as quoted strings.
TEST(JsonFloat, WritesTheShortestExactFormAndNamesWhatJsonCannotHold) {
    EXPECT_EQ(desktop::jsonFloat(10.0f), "10");
    EXPECT_EQ(desktop::jsonFloat(0.0166667f), "0.0166667");
    EXPECT_EQ(desktop::jsonFloat(-1.0f), "-1");
    EXPECT_EQ(desktop::jsonFloat(std::numeric_limits<float>::infinity()), "\"inf\"");
    EXPECT_EQ(desktop::jsonFloat(-std::numeric_limits<float>::infinity()), "\"-inf\"");
    EXPECT_EQ(desktop::jsonFloat(std::nanf("")), "\"nan\"");
}

TEST(JsonWriter, KeepsTheOrderMembersWereWrittenIn) {
    // With true the writer breaks lines and indents by two spaces per level.
    desktop::JsonWriter json(true);
    json.beginObject();
    json.key("zeta");
    json.integer(1);
    json.key("alpha");
    json.beginArray();
    json.string("x");
    json.null();
    json.endArray();
    json.key("empty");
    // An empty object is closed on the same line, without a break between its braces.
    json.beginObject();
    json.endObject();
    json.endObject();
    EXPECT_EQ(json.text(), "{\n  \"zeta\": 1,\n  \"alpha\": [\n    \"x\",\n    null\n  ],\n  \"empty\": {}\n}");
}

}  // namespace
