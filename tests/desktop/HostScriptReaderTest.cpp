// The host script reader: what it accepts, and the one-line error for each
// way a script can be wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/HostScript.h"

namespace {

using desktop::HostScriptError;
using desktop::parseHostScript;

// Checks both sides of the host script reader: a table of faulty scripts that must be refused, and
// accepted scripts whose parsed values are examined. For the table, errorOf turns the thrown
// HostScriptError into a string, and one parameterized test compares that string with the message
// of the row. The accepting tests look at the typed arguments, the order of the input events and
// the paths taken from a file. Scripts are mostly parsed from memory; only the test of relative
// paths writes one, below the temporary folder.
std::string errorOf(const std::string& text) {
    try {
        parseHostScript(text);
    } catch (const HostScriptError& error) {
        return error.what();
    }
    return "(no error)";
}

// One row of the table. The fault also becomes the test's name, with every character that is not a
// letter or digit turned into an underscore, so two rows must still differ after that change:
// gtest refuses duplicate names within a suite.
struct BadScript {
    const char* fault;
    std::string text;
    // Only the beginning of the expected error, so a row may stop before details it does not want
    // to fix.
    std::string message;
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// A script that is wrongly accepted fails here too: errorOf then returns "(no error)", and no
// row's message starts like that.
TEST_P(BadScriptTest, IsRefusedWithOneLineNamingTheFault) {
    std::string message = errorOf(GetParam().text);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. The malformed JSON row relies on it: it gives the line number and leaves open
    // whatever the parser adds behind it.
    EXPECT_EQ(message.rfind(GetParam().message, 0), 0u) << message;
    // Names from the script are quoted in errors, so a line break inside a name could split the
    // message. The row with "bad\nname" puts this to the test: the break must appear as a
    // backslash and an n.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Wraps a list of calls into a whole script, so a row shows just the faulty call. Positions in the
// list are the indexes in the error: in the first row the good "setNull" is calls[0] and the
// misspelt name is calls[1].
std::string calls(const std::string& list) { return "{\"calls\": [" + list + "]}"; }

INSTANTIATE_TEST_SUITE_P(
    Reader, BadScriptTest,
    ::testing::Values(
        BadScript{"unknown call", calls(R"(["setNull"], ["nativeSetTapSise", 3])"),
                  "calls[1]: unknown entry point \"nativeSetTapSise\""},
        BadScript{"wrong kind", calls(R"(["nativeSetTapSize", "3"])"),
                  "calls[0] nativeSetTapSize: expected one integer, got a string"},
        BadScript{"flag given as a boolean", calls(R"(["nativeSetMutekiFlag", true])"),
                  "calls[0] nativeSetMutekiFlag: expected one integer, got a boolean"},
        BadScript{"too few arguments", calls(R"(["nativeInit", 640])"),
                  "calls[0] nativeInit: expected two integers, got 1 argument"},
        BadScript{"too many arguments", calls(R"(["setNull", 1, 2])"),
                  "calls[0] setNull: expected no arguments, got 2 arguments"},
        BadScript{"no name", calls(R"([])"), "calls[0]: expected a call [\"entry point\", arguments...], got an empty array"},
        BadScript{"name not text", calls(R"([12])"), "calls[0]: expected the entry point's name first, got a number"},
        BadScript{"call not an array", calls(R"({"nativeInit": 1})"),
                  "calls[0]: expected a call [\"entry point\", arguments...], got an object"},
        BadScript{"non-integral integer", calls(R"(["nativeSetTapSize", 2.5])"),
                  "calls[0] nativeSetTapSize: expected one integer, got 2.5, which is not a whole number"},
        BadScript{"integer above 32 bits", calls(R"(["nativeSetStage", 2147483648])"),
                  "calls[0] nativeSetStage: expected one integer, got 2147483648, which is outside the 32-bit integer range"},
        BadScript{"integer below 32 bits", calls(R"(["nativeSetStage", -2147483649])"),
                  "calls[0] nativeSetStage: expected one integer, got -2147483649, which is outside the 32-bit integer range"},
        BadScript{"float out of range", calls(R"(["nativeSetTurnTime", 1e39])"),
                  "calls[0] nativeSetTurnTime: expected one number, got 1e+39, which is outside the float range"},
        BadScript{"number beyond double", calls(R"(["nativeSetTurnTime", 1e400])"),
                  "malformed JSON: a number beyond the range of a double"},
        BadScript{"number in a string array", calls(R"(["nativeAddMSkill", ["0", 101, "name"]])"),
                  "calls[0] nativeAddMSkill: expected one array of strings or nulls, got an array with a number at index 1"},
        BadScript{"second of three arguments wrong", calls(R"(["nativeAddMEnemyMove", ["5", "1"], "3", ["1"]])"),
                  "calls[0] nativeAddMEnemyMove: expected an array of strings, an integer count and an array of "
                  "strings, got a string as argument 2"},
        BadScript{"malformed JSON", "{\"calls\": [[\"setNull\"]", "malformed JSON: syntax error at line 1"},
        BadScript{"text after the script", "{}\n{}", "malformed JSON: more text after the script's end at line 2"},
        BadScript{"nested too deep", std::string(200, '[') + std::string(200, ']'),
                  "malformed JSON: nested deeper than 64 levels"},
        BadScript{"objects nested too deep", [] {
                      // Builds 100 objects, each the value of "a" in the one around it, with a 1
                      // in the middle. The braces balance and the text is valid JSON, so depth is
                      // the one thing left to refuse. The row before it does the same with 200
                      // arrays, since either kind of nesting has to count towards the limit of 64.
                      std::string text;
                      for (int i = 0; i < 100; ++i) text += "{\"a\":";
                      return text + "1" + std::string(100, '}');
                  }(),
                  "malformed JSON: nested deeper than 64 levels"},
        BadScript{"not an object", "[]", "script: expected an object, got an array"},
        BadScript{"unknown member", R"({"call": []})",
                  "script: unknown member \"call\" (known: settings, calls, input, replies)"},
        BadScript{"calls not an array", R"({"calls": {}})", "calls: expected an array of calls, got an object"},
        BadScript{"unknown setting", R"({"settings": {"seeds": 1}})", "settings: unknown member \"seeds\""},
        BadScript{"seed not whole", R"({"settings": {"seed": 1.5}})",
                  "settings.seed: expected an integer, got 1.5, which is not a whole number"},
        BadScript{"negative frame step", R"({"settings": {"frame_step": -0.5}})",
                  "settings.frame_step: expected seconds per frame, 0 or more, got -0.5"},
        BadScript{"image server not text", R"({"settings": {"image_server": 8080}})",
                  "settings.image_server: expected a string, got a number"},
        BadScript{"event without frame", R"({"input": [{"touch": "began", "id": 0, "x": 1, "y": 2}]})",
                  "input[0]: missing \"frame\""},
        BadScript{"negative frame", R"({"input": [{"frame": -1, "call": ["setNull"]}]})",
                  "input[0].frame: expected a frame number, 0 or more, got -1"},
        BadScript{"touch and call at once",
                  R"({"input": [{"frame": 1, "touch": "began", "call": ["setNull"]}]})",
                  "input[0]: expected either \"touch\" or \"call\""},
        BadScript{"unknown touch phase", R"({"input": [{"frame": 1, "touch": "tap", "id": 0, "x": 1, "y": 2}]})",
                  "input[0].touch: expected \"began\", \"moved\", \"ended\" or \"cancelled\", got \"tap\""},
        BadScript{"touch without y", R"({"input": [{"frame": 1, "touch": "began", "id": 0, "x": 1}]})",
                  "input[0]: missing \"y\""},
        BadScript{"touch with an extra member",
                  R"({"input": [{"frame": 1, "touch": "began", "id": 0, "x": 1, "y": 2, "z": 3}]})",
                  "input[0]: unknown member \"z\""},
        BadScript{"battle numbered from 0", R"({"input": [{"frame": 1, "battle": 0, "call": ["nativeOnPause"]}]})",
                  "input[0].battle: expected a battle number, 1 or more, got 0"},
        BadScript{"battle not whole", R"({"input": [{"frame": 1, "battle": 1.5, "call": ["nativeOnPause"]}]})",
                  "input[0].battle: expected a battle number, got 1.5, which is not a whole number"},
        BadScript{"bad call in input", R"({"input": [{"frame": 3, "call": ["nativeReturnContinue", 1]}]})",
                  "input[0].call nativeReturnContinue: expected no arguments, got 1 argument"},
        BadScript{"control character in an unknown name", calls(R"(["bad\nname"])"),
                  "calls[0]: unknown entry point \"bad\\nname\""}),
    [](const ::testing::TestParamInfo<BadScript>& info) {
        // gtest allows only letters, digits and underscores in a parameter's name, so
        // "non-integral integer" becomes "non_integral_integer".
        std::string name = info.param.fault;
        // The loop changes the copy in place. The cast matters because isalnum is undefined for a
        // negative char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Every call here has a different argument list, so each lands in another alternative of the
// arguments variant. std::get throws when the variant holds another alternative, which means these
// lines check the chosen types as well as the values.
TEST(HostScriptReader, ReadsEveryArgumentKindInTheEntryPointsTypes) {
    desktop::HostScript script = parseHostScript(R"({
        "settings": {"seed": -7, "frame_step": 0.0166667, "image_server": "http://127.0.0.1:8080"},
        "calls": [
            ["setNull"],
            ["nativeSetStage", -2147483648],
            ["nativeSetTurnTime", 10],
            ["nativeSetChkKey", "鍵"],
            ["nativeSetEnemyBallParam", ["1", "2.5", null, "3"]],
            ["nativeAddMEnemyMove", ["5", "1"], 3, ["1", "2", "3"]],
            ["nativeInit", 640, 960]
        ]})");
    EXPECT_EQ(script.settings.seed, -7);
    // frameStep is optional and is dereferenced here, while the seed above is compared as an
    // optional, which is simply unequal when empty. The comparison allows the small rounding of a
    // decimal fraction.
    EXPECT_FLOAT_EQ(*script.settings.frameStep, 0.0166667f);
    EXPECT_EQ(script.settings.imageServer, "http://127.0.0.1:8080");
    // A setting the script leaves out stays empty instead of receiving a default from the reader.
    EXPECT_FALSE(script.settings.resourceRoot);
    ASSERT_EQ(script.calls.size(), 7u);
    EXPECT_STREQ(script.calls[0].name(), "setNull");
    // The lowest 32-bit integer is still accepted; the table above refuses -2147483649, one below
    // it.
    EXPECT_EQ(std::get<std::tuple<int>>(script.calls[1].arguments), std::tuple<int>(-2147483648));
    // The script writes 10 without a fraction. The entry point's parameter decides the type, so it
    // arrives as a float and not as an int.
    EXPECT_EQ(std::get<std::tuple<float>>(script.calls[2].arguments), std::tuple<float>(10.0f));
    EXPECT_EQ(std::get<std::tuple<std::string>>(script.calls[3].arguments), std::tuple<std::string>("鍵"));
    // A null inside a string array becomes an empty optional and keeps its place, so the "3" after
    // it stays at index 3.
    HostStringArray ballParam = {"1", "2.5", std::nullopt, "3"};
    EXPECT_EQ(std::get<0>(std::get<std::tuple<HostStringArray>>(script.calls[4].arguments)), ballParam);
    auto move = std::get<std::tuple<HostStringArray, int, HostStringArray>>(script.calls[5].arguments);
    EXPECT_EQ(std::get<0>(move), (HostStringArray{"5", "1"}));
    EXPECT_EQ(std::get<1>(move), 3);
    EXPECT_EQ(std::get<2>(move), (HostStringArray{"1", "2", "3"}));
    using Size = std::tuple<int, int>;
    EXPECT_EQ(std::get<Size>(script.calls[6].arguments), Size(640, 960));
}

// The events come in with frames 9, 2, 9, 2 and must leave as 2, 2, 9, 9. Within frame 2 "began"
// stays before "cancelled", and within frame 9 nativeOnResume stays before nativeReturnContinue,
// so the sorting has to be stable.
TEST(HostScriptReader, OrdersInputByFrameKeepingTheScriptsOrderWithinAFrame) {
    desktop::HostScript script = parseHostScript(R"({"input": [
        {"frame": 9, "call": ["nativeOnResume"]},
        {"frame": 2, "touch": "began", "id": 1, "x": 10.5, "y": 20},
        {"frame": 9, "call": ["nativeReturnContinue"]},
        {"frame": 2, "touch": "cancelled", "id": 1, "x": 11, "y": 21}
    ]})");
    ASSERT_EQ(script.input.size(), 4u);
    EXPECT_EQ(script.input[0].frame, 2);
    // A touch event is stored as a call like any other: "began" turns into nativeTouchesBegin and
    // "cancelled" into nativeTouchesCancel.
    EXPECT_STREQ(script.input[0].call.name(), "nativeTouchesBegin");
    using Touch = std::tuple<int, float, float>;
    // The arguments are the id, x and y, in that order; the whole number 20 is read as a float.
    EXPECT_EQ(std::get<Touch>(script.input[0].call.arguments), Touch(1, 10.5f, 20.0f));
    EXPECT_STREQ(script.input[1].call.name(), "nativeTouchesCancel");
    EXPECT_STREQ(script.input[2].call.name(), "nativeOnResume");
    EXPECT_STREQ(script.input[3].call.name(), "nativeReturnContinue");
}

// Scripts number battles from 1 while the parsed field counts from 0, and an event without
// "battle" belongs to the first. As pairs of battle and frame, the four events are (1,1), (0,5),
// (1,0), (0,7) and must be sorted to (0,5), (0,7), (1,0), (1,1). Sorting by frame alone would put
// the second battle's events first.
TEST(HostScriptReader, OrdersInputByBattleThenFrame) {
    desktop::HostScript script = parseHostScript(R"({"input": [
        {"frame": 1, "battle": 2, "call": ["nativeOnPause"]},
        {"frame": 5, "call": ["nativeOnResume"]},
        {"frame": 0, "battle": 2, "call": ["nativeReturnContinue"]},
        {"frame": 7, "battle": 1, "call": ["nativeOnPause"]}
    ]})");
    ASSERT_EQ(script.input.size(), 4u);
    EXPECT_EQ(script.input[0].battle, 0);
    EXPECT_EQ(script.input[0].frame, 5);
    EXPECT_EQ(script.input[1].frame, 7);
    EXPECT_EQ(script.input[2].battle, 1);
    EXPECT_STREQ(script.input[2].call.name(), "nativeReturnContinue");
    EXPECT_STREQ(script.input[3].call.name(), "nativeOnPause");
}

// No member is required, and white space around the object is allowed, unlike the second object
// after a line break that the table refuses.
TEST(HostScriptReader, AcceptsAnEmptyScript) {
    desktop::HostScript script = parseHostScript(" {} \n");
    EXPECT_TRUE(script.calls.empty());
    EXPECT_TRUE(script.input.empty());
}

TEST(HostScriptReader, NamesTheFileAndTakesRelativePathsFromTheScriptsFolder) {
    std::string folder = ::testing::TempDir() + "script-folder";
    std::filesystem::create_directories(folder);
    std::string path = folder + "/paths.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file.
    std::ofstream(path) << R"({"settings": {"resource_root": "assets", "writable_path": "/var/tmp/cache/"}})";
    desktop::HostScript script = desktop::readHostScriptFile(path);
    // The relative "assets" is joined to the script's folder, not to the working directory. The
    // absolute path in the next check stays as written, with its closing slash.
    EXPECT_EQ(script.settings.resourceRoot, folder + "/assets");
    EXPECT_EQ(script.settings.writablePath, "/var/tmp/cache/");

    // Opening the same path again replaces the first script, so the error below can come only from
    // this one.
    std::ofstream(path) << R"({"calls": [["nativeInit"]]})";
    try {
        desktop::readHostScriptFile(path);
        // Reached only if nothing was thrown; FAIL records the failure and returns from the test.
        FAIL() << "no error";
    } catch (const HostScriptError& error) {
        // An error in a file's content has the same text as from parseHostScript, with the path
        // and a colon in front.
        EXPECT_EQ(std::string(error.what()), path + ": calls[0] nativeInit: expected two integers, got no arguments");
    }
}

TEST(HostScriptReader, NamesAFileItCannotRead) {
    std::string path = ::testing::TempDir() + "no-such-script.json";
    try {
        desktop::readHostScriptFile(path);
        FAIL() << "no error";
    } catch (const HostScriptError& error) {
        // When the file cannot be opened, the message has another form, ending in the system's own
        // reason.
        EXPECT_EQ(std::string(error.what()), "cannot read " + path + ": No such file or directory");
    }
}

}  // namespace
