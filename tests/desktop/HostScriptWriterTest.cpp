// The host script writer: what it writes reads back to the same script.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "desktop/HostScriptWriter.h"

namespace {

using desktop::HostScript;
using desktop::parseHostScript;
using desktop::writeHostScript;

// Checks that a script survives being written and read again, as text in memory and as a file in
// another folder. The sample below feeds the first test with the awkward cases: quotes,
// backslashes and a control character in strings, null beside an empty string, very small and very
// large coordinates, and an event for a second battle. Since it is a raw string, its backslashes
// reach the JSON parser unchanged. The other tests cover the empty script, exact floats, relative
// paths and a file that cannot be written.
const char* kEveryKind = R"({
  "settings": {"seed": -12, "frame_step": 0.0166667, "image_server": "http://127.0.0.1:8080",
               "resource_root": "/opt/assets", "writable_path": "/tmp/cache"},
  "calls": [
    ["setNull"],
    ["nativeSetTurnTime", 10.1],
    ["nativeSetTapSize", 20],
    ["nativeSetChkKey", "quote \" back\\slash\ttab 紅蓮の刃 \u0001"],
    ["nativeSetEnemyBallParam", ["1", null, "", "3"]],
    ["nativeAddMEnemyMove", ["5", "1"], 3, ["1", "2", null]],
    ["nativeAddMGameStage", "{\"world_no\":\"1\"}"],
    ["nativeTouchesBegin", 0, 1.5, 2],
    ["nativeInit", 640, 960]
  ],
  "input": [
    {"frame": 0, "touch": "began", "id": 0, "x": 320.25, "y": 500},
    {"frame": 0, "call": ["nativeOnPause"]},
    {"frame": 2, "touch": "moved", "id": 1, "x": -3, "y": 1e-7},
    {"frame": 2, "touch": "ended", "id": 1, "x": 3.4e38, "y": 0},
    {"frame": 9, "touch": "cancelled", "id": 2, "x": 0.1, "y": 0.2},
    {"frame": 900, "call": ["nativeReturnContinue"]},
    {"frame": 4, "battle": 2, "touch": "began", "id": 0, "x": 1, "y": 2}
  ]
})";

TEST(HostScriptWriter, WritesWhatItReadsBackToTheSameScript) {
    // The text is parsed, written, parsed and written again. Equal texts from both writings show
    // that nothing changes on a further round, but a value lost in the first writing would be
    // missing from both, which is why the values are also checked one by one below.
    std::string written = writeHostScript(parseHostScript(kEveryKind));
    HostScript again = parseHostScript(written);
    EXPECT_EQ(writeHostScript(again), written);

    EXPECT_EQ(*again.settings.seed, -12);
    // Compared exactly: the decimal text has to lead back to the very same float.
    EXPECT_EQ(*again.settings.frameStep, 0.0166667f);
    EXPECT_EQ(*again.settings.resourceRoot, "/opt/assets");
    ASSERT_EQ(again.calls.size(), 9u);
    EXPECT_EQ(std::get<std::tuple<float>>(again.calls[1].arguments), std::tuple<float>(10.1f));
    EXPECT_EQ(std::get<std::tuple<std::string>>(again.calls[3].arguments),
              std::tuple<std::string>("quote \" back\\slash\ttab 紅蓮の刃 \x01"));
    HostStringArray param = std::get<0>(std::get<std::tuple<HostStringArray>>(again.calls[4].arguments));
    // The null and the empty string are neighbours in the sample and must remain different things.
    EXPECT_EQ(param, (HostStringArray{"1", std::nullopt, "", "3"}));
    // A touch made by a call stays a call; touches of the input stay touch events.
    EXPECT_STREQ(again.calls[7].name(), "nativeTouchesBegin");
    ASSERT_EQ(again.input.size(), 7u);
    EXPECT_EQ(again.input[1].frame, 0);
    EXPECT_STREQ(again.input[1].call.name(), "nativeOnPause");
    EXPECT_STREQ(again.input[4].call.name(), "nativeTouchesCancel");
    // 3.4e38 lies just below the largest float, so writing it must not round it up out of the
    // range the reader accepts.
    EXPECT_EQ(again.input[3].call.arguments, (desktop::CallArguments{std::tuple<int, float, float>(1, 3.4e38f, 0)}));
    // The first battle's events are written without a "battle" member.
    EXPECT_NE(written.find(R"({"frame":0,"touch":"began","id":0,"x":320.25,"y":500})"), std::string::npos) << written;
    EXPECT_NE(written.find(R"({"frame":900,"call":["nativeReturnContinue"]})"), std::string::npos) << written;
    // Battle 2 of the sample is held as 1 and has to be written as 2 again. The event comes last
    // despite its frame 4, because the battle is sorted before the frame.
    EXPECT_EQ(again.input[6].battle, 1);
    EXPECT_NE(written.find(R"({"frame":4,"battle":2,"touch":"began")"), std::string::npos) << written;
}

TEST(HostScriptWriter, WritesAnEmptyScript) {
    std::string written = writeHostScript(HostScript{});
    // All three members are written even when they hold nothing.
    EXPECT_EQ(written, "{\n  \"settings\": {},\n  \"calls\": [],\n  \"input\": []\n}\n");
    EXPECT_TRUE(parseHostScript(written).calls.empty());
}

TEST(HostScriptWriter, KeepsEveryTouchCoordinateBitForBit) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 bits(20240601);
    HostScript script;
    // Limits first: both zeros, the smallest normal and the smallest subnormal float, the largest
    // of either sign, and fractions without an exact decimal or binary form.
    std::vector<float> values = {0.0f, -0.0f, FLT_MIN, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, 0.1f, 1.0f / 3, 639.99994f};
    while (values.size() < 4000) {
        // Random bit patterns reach all magnitudes. Infinities and NaNs are dropped, since JSON
        // has no number for them.
        float value = std::bit_cast<float>(uint32_t(bits()));
        if (std::isfinite(value)) values.push_back(value);
        // Ordinary sizes, from 0 to about 1003. One is added on every pass, so the loop ends even
        // if many patterns are dropped.
        values.push_back(float(bits() % 1000000) / 997.0f);
    }
    // Takes the values in pairs as x and y; with an odd count the last one is left out. The index
    // is also the frame, 0, 2, 4 and so on, so the reader's sorting keeps the order and both lists
    // can be compared by index.
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        desktop::HostCall touch;
        touch.entryPoint = entry::find("nativeTouchesMove");
        touch.arguments = std::tuple<int, float, float>(0, values[i], values[i + 1]);
        script.input.push_back({int(i), touch});
    }
    HostScript again = parseHostScript(writeHostScript(script));
    ASSERT_EQ(again.input.size(), script.input.size());
    for (size_t i = 0; i < script.input.size(); ++i) {
        auto [id, x, y] = std::get<std::tuple<int, float, float>>(script.input[i].call.arguments);
        auto [id2, x2, y2] = std::get<std::tuple<int, float, float>>(again.input[i].call.arguments);
        // Compares the bits because 0.0 and -0.0 are equal as floats, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(x2), std::bit_cast<uint32_t>(x)) << x;
        EXPECT_EQ(std::bit_cast<uint32_t>(y2), std::bit_cast<uint32_t>(y)) << y;
    }
}

TEST(HostScriptWriter, WritesAFileWhoseRelativePathsStillFindTheirFolders) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path base = fs::path(::testing::TempDir()) / ("writer-" + std::to_string(getpid()));
    fs::create_directories(base / "scripts");
    fs::create_directories(base / "recordings" / "today");
    std::ofstream(base / "scripts" / "quest.json")
        << R"({"settings": {"resource_root": "../assets", "writable_path": "/var/cache/battle"}})";

    HostScript script = desktop::readHostScriptFile((base / "scripts" / "quest.json").string());
    std::string recording = (base / "recordings" / "today" / "session.json").string();
    // The recording lies one level deeper than the script. Copied unchanged, "../assets" would now
    // mean recordings/assets instead of the assets folder beside "scripts".
    desktop::writeHostScriptFile(script, recording);

    HostScript again = desktop::readHostScriptFile(recording);
    // The assets folder is never created, so the weak form is needed: it also resolves paths whose
    // end does not exist, and removes the ".." before comparing.
    EXPECT_EQ(fs::weakly_canonical(*again.settings.resourceRoot), fs::weakly_canonical(base / "assets"));
    EXPECT_EQ(*again.settings.writablePath, "/var/cache/battle");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(base / "recordings" / "today"), fs::directory_iterator()), 1);
}

TEST(HostScriptWriter, RefusesAFileThatCannotBeWrittenAndLeavesNothing) {
    std::string folder = ::testing::TempDir() + "no-such-folder-" + std::to_string(getpid());
    try {
        desktop::writeHostScriptFile(HostScript{}, folder + "/session.json");
        FAIL() << "written";
    } catch (const desktop::HostScriptWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot write " + folder + "/session.json: No such file or directory");
    }
    // The writer reports the missing folder and must not create it.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
