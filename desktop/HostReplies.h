// The host's answers to host commands in a host script: a reply names a
// command word the module sends, how many frames the host takes to answer,
// and the call it answers with.
//
//   "replies": [ { "on": "webview_load", "after": 60, "call": ["nativeSetGMemory", 5] },
//                { "on": "webview_load", "after": 60, "call": ["nativeReturnContinue"] } ]
//
// Every time the module sends the command, each reply to it is made before
// frame F + after, F being the frame the command is printed with (before the
// next frame when that one has begun already). Replies due before the same
// frame are made after that frame's input events, in the order their
// commands came and then in the script's order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "desktop/HostCall.h"

namespace desktop {

struct HostReply {
    std::string command;
    int after = 0;
    HostCall call;
};

// Reads the script's "replies" member; throws HostScriptError naming the
// reply at fault and what was expected.
std::vector<HostReply> readHostReplies(const picojson::value& value);

// The replies a battle owes the module, by the frame they are due.
class PendingReplies {
public:
    explicit PendingReplies(const std::vector<HostReply>& replies) : _replies(replies) {}

    // The module sent `command`, printed with frame `frame`.
    void commandSent(const std::string& command, int frame);
    // Takes the call of the next reply due before frame `frame`; null when none is due.
    const HostCall* takeDue(int frame);
    // A new battle owes nothing.
    void clear() { _due.clear(); }

private:
    const std::vector<HostReply>& _replies;
    // Equal frames keep the order of insertion.
    std::multimap<int, const HostCall*> _due;
};

}  // namespace desktop
