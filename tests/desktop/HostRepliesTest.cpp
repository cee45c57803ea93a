// The host's replies in a host script: the reader's one-line error for each
// way a reply can be wrong, the writer and the session recorder keeping them,
// and the session making each reply at its frame, after the frame's input
// events, in order.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include <unistd.h>

#include "BattleCommand.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/HostScript.h"
#include "desktop/HostScriptWriter.h"
#include "desktop/SessionRecorder.h"
#include "host/HostGlobals.h"
#include "support/EngineFixture.h"

namespace {

using desktop::HostScriptError;
using desktop::parseHostScript;

// The text becomes the only member of a script, which shows that a script may leave out the calls
// while it is merely being read. Only the reader's own error type is turned into text; another
// exception would escape and fail the test.
std::string errorOf(const std::string& replies) {
    try {
        parseHostScript("{\"replies\": " + replies + "}");
    } catch (const HostScriptError& error) {
        return error.what();
    }
    // This marker matches none of the expected messages, so replies wrongly accepted fail the
    // comparison and show up by this text.
    return "(no error)";
}

// The fault names the test, the replies are raw JSON put into the script unchanged, and the
// message is the start of the error expected, not always its whole text.
struct BadReplies {
    const char* fault;
    std::string replies;
    std::string message;
};

class BadRepliesTest : public ::testing::TestWithParam<BadReplies> {};

TEST_P(BadRepliesTest, AreRefusedWithOneLineNamingTheFault) {
    const std::string message = errorOf(GetParam().replies);
    // Only the beginning is compared, so rows about an unknown command can stop at "(known: ". The
    // full list of commands is spelled out in one row, and a new command changes that row alone.
    EXPECT_EQ(message.rfind(GetParam().message, 0), 0u) << message;
    // The prefix leaves the tail of the message open, so the promise of a single line is checked
    // over the whole of it.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// The rows go from the outside in: the array, each reply, its members, then the call. Command
// words must match exactly, so "useGMemory" is unknown beside "useGmemory", and the error dialog
// needs a number after its word. Replies are counted from 0: in the entry point row the first
// reply is good, so the error names replies[1].
INSTANTIATE_TEST_SUITE_P(
    Reader, BadRepliesTest,
    ::testing::Values(
        BadReplies{"not an array", R"({"on": "webview_load"})", "replies: expected an array of replies, got an object"},
        BadReplies{"reply not an object", R"([["nativeReturnContinue"]])",
                   "replies[0]: expected a reply {\"on\": COMMAND, \"after\": FRAMES, \"call\": [...]}, got an array"},
        BadReplies{"unknown command word", R"([{"on": "webview", "after": 1, "call": ["nativeReturnContinue"]}])",
                   "replies[0].on: unknown host command \"webview\" (known: setDispatchFlag, setResultUrl, "
                   "endActivity, battleLogAppend, LoadingViewEnd, useGmemory, webview_load, Assert error, "
                   "エラー203, and the error dialogs エラーコードN)"},
        BadReplies{"command word of another case",
                   R"([{"on": "useGMemory", "after": 1, "call": ["nativeReturnContinue"]}])",
                   "replies[0].on: unknown host command \"useGMemory\" (known: "},
        BadReplies{"error dialog without its code",
                   R"([{"on": "エラーコード", "after": 1, "call": ["nativeReturnContinue"]}])",
                   "replies[0].on: unknown host command \"エラーコード\" (known: "},
        BadReplies{"command word not text", R"([{"on": 3, "after": 1, "call": ["nativeReturnContinue"]}])",
                   "replies[0].on: expected a host command, got a number"},
        BadReplies{"negative after", R"([{"on": "webview_load", "after": -1, "call": ["nativeReturnContinue"]}])",
                   "replies[0].after: expected a number of frames, 0 or more, got -1"},
        BadReplies{"after not whole", R"([{"on": "webview_load", "after": 1.5, "call": ["nativeReturnContinue"]}])",
                   "replies[0].after: expected a number of frames, got 1.5, which is not a whole number"},
        BadReplies{"missing on", R"([{"after": 1, "call": ["nativeReturnContinue"]}])", "replies[0]: missing \"on\""},
        BadReplies{"missing after", R"([{"on": "webview_load", "call": ["nativeReturnContinue"]}])",
                   "replies[0]: missing \"after\""},
        BadReplies{"missing call", R"([{"on": "webview_load", "after": 1}])", "replies[0]: missing \"call\""},
        BadReplies{"unknown member",
                   R"([{"on": "webview_load", "after": 1, "call": ["nativeReturnContinue"], "times": 2}])",
                   "replies[0]: unknown member \"times\" (known: on, after, call)"},
        BadReplies{"unknown entry point",
                   R"([{"on": "webview_load", "after": 1, "call": ["nativeReturnContinue"]},
                       {"on": "webview_load", "after": 1, "call": ["nativeReturnToShop"]}])",
                   "replies[1].call: unknown entry point \"nativeReturnToShop\""},
        BadReplies{"wrong arguments", R"([{"on": "webview_load", "after": 1, "call": ["nativeSetGMemory", "5"]}])",
                   "replies[0].call nativeSetGMemory: expected one integer, got a string"}),
    [](const ::testing::TestParamInfo<BadReplies>& info) {
        // Test names may hold only letters, digits and underscores, so "after not whole" becomes
        // after_not_whole. Two faults must not come out the same, since names have to be unique.
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        std::string name = info.param.fault;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(HostRepliesReader, ReadsEveryCommandWordAndTheWriterAndTheRecorderKeepTheReplies) {
    // The delays cover both ends of what is accepted: 0, and 2147483647, the largest 32-bit signed
    // integer, which has to survive reading and writing unchanged.
    const std::string text = R"({"replies": [
        {"on": "webview_load", "after": 60, "call": ["nativeSetGMemory", 5]},
        {"on": "エラーコード301", "after": 0, "call": ["nativeReturnContinue"]},
        {"on": "Assert error", "after": 2147483647, "call": ["nativeOnResume"]}]})";
    const desktop::HostScript script = parseHostScript(text);
    ASSERT_EQ(script.replies.size(), 3u);
    EXPECT_EQ(script.replies[0].command, "webview_load");
    EXPECT_EQ(script.replies[0].after, 60);
    EXPECT_STREQ(script.replies[0].call.name(), "nativeSetGMemory");
    EXPECT_EQ(script.replies[1].command, "エラーコード301");
    EXPECT_EQ(script.replies[2].after, 2147483647);

    // The script is written and read back, and the members are compared instead of the text, so
    // the writer is free to change its layout but not to lose or reorder a reply.
    const desktop::HostScript again = parseHostScript(desktop::writeHostScript(script));
    ASSERT_EQ(again.replies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again.replies[i].command, script.replies[i].command);
        EXPECT_EQ(again.replies[i].after, script.replies[i].after);
        EXPECT_STREQ(again.replies[i].call.name(), script.replies[i].call.name());
        // The name alone would not show a lost argument, such as the 5 of the first reply.
        EXPECT_EQ(again.replies[i].call.arguments, script.replies[i].call.arguments);
    }
    EXPECT_EQ(desktop::writeHostScript(parseHostScript("{}")).find("replies"), std::string::npos)
        << "a script without replies is written without the member";
    // The recorder is given the script and no events, so the three replies can come only from the
    // script it was built with.
    EXPECT_EQ(desktop::SessionRecorder(script).recording(0, true).replies.size(), 3u)
        << "a recorded session answers as the script did";
}

// The session works on the engine and on global host data such as i_Gmemory, so these tests run
// inside the engine fixture.
class HostRepliesSessionTest : public battle_test::EngineTest {};

// "setDispatchFlag" comes during nativeInit, before frame 0: replies 30 frames
// later run before frame 30, after that frame's input event, in the script's
// order; one that can never fall due is never made.
TEST_F(HostRepliesSessionTest, EachReplyIsMadeBeforeItsFrameAfterTheInputEventsInOrder) {
    // The example supplies a battle that really starts, and the small script below supplies only
    // input and replies. Each call sets the same global to its own number, so the value left
    // behind tells which call came last.
    desktop::HostScript script = desktop::readHostScriptFile(desktop_test::example("quest-game-over.json"));
    const desktop::HostScript timing = parseHostScript(R"({
        "input": [{"frame": 30, "call": ["nativeSetGMemory", 9]}],
        "replies": [
            {"on": "setDispatchFlag", "after": 30, "call": ["nativeSetGMemory", 1]},
            {"on": "setDispatchFlag", "after": 30, "call": ["nativeSetGMemory", 2]},
            {"on": "setDispatchFlag", "after": 2147483647, "call": ["nativeSetGMemory", 3]}]})");
    script.input = timing.input;
    script.replies = timing.replies;
    script.settings.imageServer.reset();
    script.settings.resourceRoot = battle_test::assetRoot();
    // The process id keeps test processes that run at the same time from writing into one folder.
    script.settings.writablePath = ::testing::TempDir() + "host-replies-" + std::to_string(getpid()) + "/";

    std::ostringstream commands;
    desktop::BattleSession session(script, commands);
    session.start(desktop::kRunFrameStep);
    // The starting amount differs from the 9, 1, 2 and 3 the calls would set, so a call made too
    // early can't go unnoticed.
    ASSERT_EQ(i_Gmemory, 5) << "the example's own amount";
    while (session.frame() < 30) session.runFrame();
    // frame() is the frame to run next: at 30, frames 0 to 29 are done and frame 30 has not begun.
    EXPECT_EQ(i_Gmemory, 5) << "no reply before its frame";
    session.runFrame();
    // Within this one frame the value goes from 5 to 9, then 1, then 2. An input event made last
    // would leave 9, and replies in reverse order would leave 1.
    EXPECT_EQ(i_Gmemory, 2) << "the input event first, then both replies in order";
    while (session.frame() < 120) session.runFrame();
    // The third reply would set 3. Its delay is so long that adding it to a later frame would
    // overflow an int, and a due frame that wrapped to a negative number would make the reply at
    // once.
    EXPECT_EQ(i_Gmemory, 2);
    session.finish();
}

}  // namespace
