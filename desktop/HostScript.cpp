/*
 * Turns the JSON text of a host script into typed settings, calls, input events and replies, and
 * stops at the first fault with a HostScriptError that says where it is. Text goes through
 * parseJson, which limits nesting before it parses; small readers then check types and ranges, and
 * pass a growing path such as input[3].frame along for their messages. Touches become ordinary
 * calls of the touch entry points, so later code has one form to run. readHostScriptFile adds the
 * limits on the file itself, puts its name before parse errors and resolves relative paths.
 */
#include "desktop/HostScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "desktop/JsonText.h"
#include "desktop/JsonValues.h"

namespace desktop {

namespace {

// Refuses text nested deeper than kMaxScriptNesting before the parser
// recurses into it.
void checkNesting(std::string_view text) {
    int depth = 0;
    // Brackets inside strings do not nest, so the scan follows strings and their escapes. An
    // escape covers one character: after two backslashes a quote closes the string, after one it
    // does not.
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 64 open brackets pass and the 65th is refused. Arrays and objects share the one
            // count, as both make the parser recurse.
            if (++depth > kMaxScriptNesting)
                throw HostScriptError("malformed JSON: nested deeper than " + std::to_string(kMaxScriptNesting) +
                                      " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

int lineAt(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

picojson::value parseJson(std::string_view text) {
    checkNesting(text);
    picojson::value document;
    std::string error;
    const char* end;
    // picojson reports syntax faults through the error text but throws overflow_error for a number
    // such as 1e999, so both ways are turned into a HostScriptError.
    try {
        end = picojson::parse(document, text.data(), text.data() + text.size(), &error);
    } catch (const std::overflow_error&) {
        throw HostScriptError("malformed JSON: a number beyond the range of a double");
    }
    if (!error.empty()) throw HostScriptError("malformed JSON: " + error);
    // picojson stops after the first complete value and leaves the rest unread, so the tail is
    // scanned here; a second object after the script would otherwise be ignored without a word.
    for (const char* p = end; p != text.data() + text.size(); ++p)
        if (!std::strchr(" \t\r\n", *p))
            throw HostScriptError("malformed JSON: more text after the script's end at line " +
                                  std::to_string(lineAt(text, static_cast<size_t>(p - text.data()))));
    return document;
}

const picojson::object& readObject(const picojson::value& value, const std::string& where, const char* what) {
    if (!value.is<picojson::object>())
        throw HostScriptError(where + ": expected " + what + ", got " + describeJson(value));
    return value.get<picojson::object>();
}

const picojson::array& readArray(const picojson::value& value, const std::string& where, const char* what) {
    if (!value.is<picojson::array>())
        throw HostScriptError(where + ": expected " + what + ", got " + describeJson(value));
    return value.get<picojson::array>();
}

void checkMembers(const picojson::object& object, const std::string& where,
                  std::initializer_list<const char*> known) {
    // A misspelt optional member would otherwise just look absent. picojson keeps members in a map
    // sorted by name, so of several unknown ones the first in that order is reported.
    for (const auto& member : object) {
        bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) { return member.first == k; });
        if (isKnown) continue;
        std::string list;
        for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
        throw HostScriptError(where + ": unknown member " + jsonQuoted(member.first) + " (known: " + list + ")");
    }
}

// Null means the member is not there. A member written as JSON null is there, and goes on to the
// type check of its reader.
const picojson::value* member(const picojson::object& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &it->second;
}

const picojson::value& requiredMember(const picojson::object& object, const std::string& where, const char* name) {
    const picojson::value* value = member(object, name);
    if (!value) throw HostScriptError(where + ": missing " + jsonQuoted(name));
    return *value;
}

int intMember(const picojson::value& value, const std::string& where, const char* expected) {
    int out = 0;
    std::string got;
    if (!readInt(value, out, got)) throw HostScriptError(where + ": expected " + expected + ", got " + got);
    return out;
}

float floatMember(const picojson::value& value, const std::string& where) {
    float out = 0;
    std::string got;
    if (!readFloat(value, out, got)) throw HostScriptError(where + ": expected a number, got " + got);
    return out;
}

std::string textMember(const picojson::value& value, const std::string& where) {
    std::string out, got;
    if (!readText(value, out, got)) throw HostScriptError(where + ": expected a string, got " + got);
    return out;
}

HostSettings readSettings(const picojson::value& value) {
    const picojson::object& object = readObject(value, "settings", "an object");
    checkMembers(object, "settings", {"seed", "frame_step", "image_server", "resource_root", "writable_path"});
    // Settings not given stay empty optionals, which keeps an explicit 0, such as a frame_step
    // that asks for real time, apart from no setting at all.
    HostSettings settings;
    if (auto* seed = member(object, "seed")) settings.seed = intMember(*seed, "settings.seed", "an integer");
    if (auto* step = member(object, "frame_step")) {
        float seconds = floatMember(*step, "settings.frame_step");
        if (seconds < 0)
            throw HostScriptError("settings.frame_step: expected seconds per frame, 0 or more, got " +
                                  jsonFloat(seconds));
        settings.frameStep = seconds;
    }
    if (auto* server = member(object, "image_server"))
        settings.imageServer = textMember(*server, "settings.image_server");
    if (auto* root = member(object, "resource_root"))
        settings.resourceRoot = textMember(*root, "settings.resource_root");
    if (auto* writable = member(object, "writable_path"))
        settings.writablePath = textMember(*writable, "settings.writable_path");
    return settings;
}

const char* touchEntryPoint(const std::string& phase) {
    if (phase == "began") return "nativeTouchesBegin";
    if (phase == "moved") return "nativeTouchesMove";
    if (phase == "ended") return "nativeTouchesEnd";
    if (phase == "cancelled") return "nativeTouchesCancel";
    return nullptr;
}

HostCall readTouch(const picojson::object& object, const std::string& where) {
    std::string phase = textMember(requiredMember(object, where, "touch"), where + ".touch");
    const char* name = touchEntryPoint(phase);
    if (!name)
        throw HostScriptError(where + ".touch: expected \"began\", \"moved\", \"ended\" or \"cancelled\", got " +
                              jsonQuoted(phase));
    // The touch members become the argument tuple of the touch entry point. Its types must match
    // an alternative of CallArguments, so a change to the touch signature in the entry table has
    // to be followed here.
    HostCall call;
    call.entryPoint = entry::find(name);
    call.arguments = std::tuple<int, float, float>(
        intMember(requiredMember(object, where, "id"), where + ".id", "an integer"),
        floatMember(requiredMember(object, where, "x"), where + ".x"),
        floatMember(requiredMember(object, where, "y"), where + ".y"));
    return call;
}

InputEvent readInputEvent(const picojson::value& value, const std::string& where) {
    const picojson::object& object =
        readObject(value, where, "an event {\"frame\": N, \"touch\": ...} or {\"frame\": N, \"call\": [...]}");
    InputEvent event;
    event.frame = intMember(requiredMember(object, where, "frame"), where + ".frame", "a frame number");
    if (event.frame < 0)
        throw HostScriptError(where + ".frame: expected a frame number, 0 or more, got " + std::to_string(event.frame));
    if (auto* battle = member(object, "battle")) {
        int number = intMember(*battle, where + ".battle", "a battle number");
        if (number < 1)
            throw HostScriptError(where + ".battle: expected a battle number, 1 or more, got " + std::to_string(number));
        // Scripts count battles from 1 and the program from 0: a "battle" of 2 is stored as 1, and
        // without the member the event keeps 0, the first battle.
        event.battle = number - 1;
    }
    bool isTouch = member(object, "touch") != nullptr;
    bool isCall = member(object, "call") != nullptr;
    // Equal flags mean that both members are present or neither is; an event is exactly one touch
    // or one call.
    if (isTouch == isCall) throw HostScriptError(where + ": expected either \"touch\" or \"call\"");
    if (isCall) {
        // The known members depend on the form, so an "x" or "id" beside "call" is refused instead
        // of ignored.
        checkMembers(object, where, {"frame", "battle", "call"});
        event.call = readHostCall(*member(object, "call"), where + ".call");
    } else {
        checkMembers(object, where, {"frame", "battle", "touch", "id", "x", "y"});
        event.call = readTouch(object, where);
    }
    return event;
}

std::string cannotRead(const std::string& path, const std::string& why) { return "cannot read " + path + ": " + why; }

// The whole file, read only when it is a regular file of at most
// kMaxScriptBytes: a FIFO or device would block or never end, and a huge
// file would exhaust memory. The check and the read use one open file.
std::string readScriptText(const std::string& path) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so that the type check
    // below can refuse it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw HostScriptError(cannotRead(path, std::strerror(errno)));
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) throw HostScriptError(cannotRead(path, std::strerror(errno)));
    // Opening a directory for reading succeeds on POSIX systems, so it has to be refused here,
    // with a clearer text than the general one.
    if (S_ISDIR(info.st_mode)) throw HostScriptError(cannotRead(path, "it is a directory"));
    if (!S_ISREG(info.st_mode)) throw HostScriptError(cannotRead(path, "it is not a regular file"));
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
    if (info.st_size > static_cast<off_t>(kMaxScriptBytes)) throw HostScriptError(cannotRead(path, tooLarge));

    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read before any data has come; that is no failure, and the
        // read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw HostScriptError(cannotRead(path, std::strerror(errno)));
        if (got == 0) return text;
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(got) > kMaxScriptBytes) throw HostScriptError(cannotRead(path, tooLarge));
        text.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

HostScript parseHostScript(std::string_view text) {
    picojson::value document = parseJson(text);
    // The references read from here on point into document, which therefore has to stay alive
    // until the script is built.
    const picojson::object& top = readObject(document, "script", "an object");
    checkMembers(top, "script", {"settings", "calls", "input", "replies"});
    HostScript script;
    if (auto* settings = member(top, "settings")) script.settings = readSettings(*settings);
    if (auto* calls = member(top, "calls")) {
        const picojson::array& items = readArray(*calls, "calls", "an array of calls");
        for (size_t i = 0; i < items.size(); ++i)
            script.calls.push_back(readHostCall(items[i], "calls[" + std::to_string(i) + "]"));
    }
    if (auto* input = member(top, "input")) {
        const picojson::array& items = readArray(*input, "input", "an array of events");
        for (size_t i = 0; i < items.size(); ++i)
            script.input.push_back(readInputEvent(items[i], "input[" + std::to_string(i) + "]"));
        // Battle goes first, then frame: frame 900 of the first battle comes before frame 10 of
        // the second. The sort must be stable, or a touch that begins and ends in one frame could
        // end before it begins.
        std::stable_sort(script.input.begin(), script.input.end(), [](const InputEvent& a, const InputEvent& b) {
            return a.battle != b.battle ? a.battle < b.battle : a.frame < b.frame;
        });
    }
    if (auto* replies = member(top, "replies")) script.replies = readHostReplies(*replies);
    return script;
}

HostScript readHostScriptFile(const std::string& path) {
    // Stays outside the try, as its errors already name the path; parse errors do not, and get it
    // put in front.
    std::string text = readScriptText(path);
    HostScript script;
    try {
        script = parseHostScript(text);
    } catch (const HostScriptError& error) {
        throw HostScriptError(path + ": " + error.what());
    }
    // With the script at scripts/run.json a resource_root of assets becomes scripts/assets;
    // absolute and unset paths stay as they are.
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    for (auto* setting : {&script.settings.resourceRoot, &script.settings.writablePath})
        if (*setting && std::filesystem::path(**setting).is_relative()) **setting = (directory / **setting).string();
    return script;
}

}  // namespace desktop
