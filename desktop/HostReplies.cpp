/*
 * Reads the replies of a host script and schedules them while a battle runs. Reading is strict:
 * the first fault stops it with a HostScriptError that names the reply at fault. During play
 * commandSent files the calls of matching replies under their due frames, and takeDue hands them
 * out one at a time. The queue holds pointers into the reply list passed at construction, so that
 * list must outlive it and keep its elements in place.
 */
#include "desktop/HostReplies.h"

#include <picojson.h>

#include <algorithm>
#include <limits>

#include "desktop/JsonText.h"
#include "desktop/JsonValues.h"
#include "host/HostChannel.h"

namespace desktop {

namespace {

constexpr const char* kReplyShape = "a reply {\"on\": COMMAND, \"after\": FRAMES, \"call\": [...]}";
constexpr const char* kErrorDialogPrefix = "エラーコード";

// The command words the module sends, besides the numbered error dialogs.
const std::vector<std::string>& commandWords() {
    static const std::vector<std::string> words = {
        host::command::kSetDispatchFlag, host::command::kSetResultUrl,    host::command::kEndActivity,
        host::command::kBattleLogAppend, host::command::kLoadingViewEnd, host::command::kUseGmemory,
        host::command::kWebviewLoad,     host::command::kAssertError,    host::kEnemyPartyTurnErrorTitle};
    return words;
}

bool isErrorDialog(const std::string& word) {
    const std::string prefix = kErrorDialogPrefix;
    // The prefix alone is not enough: at least one digit must follow, and nothing but ASCII
    // digits, so エラーコード12 passes while エラーコード and エラーコード1a do not.
    return word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(word.begin() + static_cast<std::ptrdiff_t>(prefix.size()), word.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool isCommandWord(const std::string& word) {
    const std::vector<std::string>& words = commandWords();
    return isErrorDialog(word) || std::find(words.begin(), words.end(), word) != words.end();
}

std::string knownCommands() {
    std::string list;
    for (const std::string& word : commandWords()) list += word + ", ";
    return list + "and the error dialogs " + kErrorDialogPrefix + "N";
}

const picojson::value& required(const picojson::object& object, const std::string& where, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw HostScriptError(where + ": missing " + jsonQuoted(name));
    return it->second;
}

HostReply readReply(const picojson::value& value, const std::string& where) {
    if (!value.is<picojson::object>())
        throw HostScriptError(where + ": expected " + kReplyShape + ", got " + describeJson(value));
    const picojson::object& object = value.get<picojson::object>();
    // An unknown member is reported before a missing one, so a misspelt "after" is named as
    // written instead of as absent.
    for (const auto& member : object)
        if (member.first != "on" && member.first != "after" && member.first != "call")
            throw HostScriptError(where + ": unknown member " + jsonQuoted(member.first) + " (known: on, after, call)");

    HostReply reply;
    std::string got;
    if (!readText(required(object, where, "on"), reply.command, got))
        throw HostScriptError(where + ".on: expected a host command, got " + got);
    if (!isCommandWord(reply.command))
        throw HostScriptError(where + ".on: unknown host command " + jsonQuoted(reply.command) + " (known: " +
                              knownCommands() + ")");
    if (!readInt(required(object, where, "after"), reply.after, got))
        throw HostScriptError(where + ".after: expected a number of frames, got " + got);
    if (reply.after < 0)
        throw HostScriptError(where + ".after: expected a number of frames, 0 or more, got " +
                              std::to_string(reply.after));
    reply.call = readHostCall(required(object, where, "call"), where + ".call");
    return reply;
}

}  // namespace

std::vector<HostReply> readHostReplies(const picojson::value& value) {
    if (!value.is<picojson::array>())
        throw HostScriptError("replies: expected an array of replies, got " + describeJson(value));
    std::vector<HostReply> replies;
    const picojson::array& items = value.get<picojson::array>();
    for (size_t i = 0; i < items.size(); ++i)
        replies.push_back(readReply(items[i], "replies[" + std::to_string(i) + "]"));
    return replies;
}

void PendingReplies::commandSent(const std::string& command, int frame) {
    for (const HostReply& reply : _replies) {
        if (reply.command != command) continue;
        // A reply too late for any frame is never made.
        if (frame > std::numeric_limits<int>::max() - reply.after) continue;
        // With a command printed at frame 100 and an "after" of 60 the call is due at 160. One
        // command may file several calls; the multimap keeps those with equal frames in script
        // order.
        _due.emplace(frame + reply.after, &reply.call);
    }
}

const HostCall* PendingReplies::takeDue(int frame) {
    // The map is sorted by frame, so its first entry tells whether anything is due. Earlier frames
    // count too: a call due at 160 is held back at 159 and given out at 160 or later. Each call
    // removes one entry, so emptying a frame takes repeated calls until null comes back.
    if (_due.empty() || _due.begin()->first > frame) return nullptr;
    const HostCall* call = _due.begin()->second;
    _due.erase(_due.begin());
    return call;
}

}  // namespace desktop
