// The host script: a JSON file that replays what a host does, in the entry
// points' own names.
//
//   {
//     "settings": { "seed": 7, "frame_step": 0.0166667, "image_server": "http://...",
//                   "resource_root": "assets", "writable_path": "cache" },
//     "calls": [ ["setNull"], ["nativeSetTurnTime", 10.0], ..., ["nativeInit", 640, 960] ],
//     "input": [ { "frame": 240, "touch": "began", "id": 0, "x": 320, "y": 500 },
//                { "frame": 900, "call": ["nativeReturnContinue"] } ]
//   }
//
// Every member is optional. Calls are checked against the entry table:
// integers must be whole JSON numbers within 32 bits, floats within the float
// range, texts strings, string arrays arrays of strings and nulls. Input
// events happen before the numbered frame; frames count from 0 after
// nativeInit; touch coordinates are surface pixels.
//
// Several battles in a row: a nativeEnd among the calls ends the battle
// before it (once it has ended: "endActivity", an input event's nativeEnd or
// the frame limit), and the calls after it set up the next battle. An input
// event belongs to the first battle unless it says `"battle": K` (battles
// count from 1).
//
// "replies" answers host commands with calls, as the host does after its
// shop page (HostReplies.h): { "on": "webview_load", "after": 60, "call": [...] }.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/HostCall.h"
#include "desktop/HostReplies.h"

namespace desktop {

struct HostSettings {
    std::optional<int> seed;
    // Seconds of battle time per frame; 0 measures real time.
    std::optional<float> frameStep;
    std::optional<std::string> imageServer;
    std::optional<std::string> resourceRoot;
    std::optional<std::string> writablePath;
};

// A touch or a call made before one frame. Touches are held as calls of the
// touch entry points.
struct InputEvent {
    int frame = 0;
    HostCall call;
    // The battle of the script it belongs to, from 0.
    int battle = 0;
};

struct HostScript {
    HostSettings settings;
    std::vector<HostCall> calls;
    // In battle and frame order; events of the same frame keep the script's order.
    std::vector<InputEvent> input;
    // The host's answers to the module's commands, in every battle of the script.
    std::vector<HostReply> replies;
};

// Nesting deeper than this is refused before parsing, so that no script can
// exhaust the stack.
constexpr int kMaxScriptNesting = 64;

// Reads a host script from JSON text; throws HostScriptError.
HostScript parseHostScript(std::string_view text);

// The largest script file read: far above any recorded session, far below
// what would exhaust memory once parsed.
constexpr size_t kMaxScriptBytes = 32 * 1024 * 1024;

// Reads a host script file; relative resource and writable paths are taken
// from the script's own directory. What is not a regular file of at most
// kMaxScriptBytes is refused unread. Throws HostScriptError, whose text
// starts with the file name.
HostScript readHostScriptFile(const std::string& path);

}  // namespace desktop
