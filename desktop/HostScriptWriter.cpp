/*
 * Writes a HostScript as JSON in the form parseHostScript reads. Each kind of item has a function
 * that returns its text on one line, and writeList lays the items out as a named array. Texts go
 * through jsonQuoted and floats through exactFloat, which keeps the values intact when read again.
 * writeHostScriptFile first rewrites relative paths to suit the script's directory, then writes a
 * temporary file and renames it into place.
 */
#include "desktop/HostScriptWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "desktop/JsonText.h"

namespace desktop {

namespace {

// A float as a JSON number that the reader turns back into the same float.
// The reader reads a double and refuses one beyond the float range, so where
// the shortest form lies just beyond it (FLT_MAX is "3.4028235e+38") the
// float's exact value as a double is written instead.
std::string exactFloat(float value) {
    std::string shortest = jsonFloat(value);
    double read = 0;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), read);
    // The short text is kept only if it lies within the float range and narrows back to the same
    // float. FLT_MAX fails the first test and is written as 3.4028234663852886e+38.
    if (std::fabs(read) <= double(FLT_MAX) && float(read) == value) return shortest;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, double(value));
    return std::string(buffer, result.ptr);
}

std::string argumentText(int value) { return std::to_string(value); }
std::string argumentText(float value) { return exactFloat(value); }
std::string argumentText(const std::string& text) { return jsonQuoted(text); }
std::string argumentText(const HostStringArray& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ", ";
        out += texts[i] ? jsonQuoted(*texts[i]) : "null";
    }
    return out + "]";
}

std::string callText(const HostCall& call) {
    std::string out = "[";
    out += jsonQuoted(call.name());
    // visit picks the tuple the call holds and apply spreads it; the fold adds a comma and the
    // matching overload's text for each argument, left to right. Without arguments just the name
    // stays in the brackets.
    std::visit([&](const auto& arguments) { std::apply([&](const auto&... a) { ((out += ", ", out += argumentText(a)), ...); }, arguments); },
               call.arguments);
    return out + "]";
}

// The touch phase a touch entry point stands for, or null for other calls.
const char* touchPhase(std::string_view entryPoint) {
    if (entryPoint == "nativeTouchesBegin") return "began";
    if (entryPoint == "nativeTouchesMove") return "moved";
    if (entryPoint == "nativeTouchesEnd") return "ended";
    if (entryPoint == "nativeTouchesCancel") return "cancelled";
    return nullptr;
}

std::string eventText(const InputEvent& event) {
    std::string head = "{\"frame\":" + std::to_string(event.frame) + ",";
    // The reader subtracts 1 and takes a missing member as the first battle, so stored battle 1 is
    // written as 2 and stored 0 is left out.
    if (event.battle > 0) head += "\"battle\":" + std::to_string(event.battle + 1) + ",";
    // A touch entry point gets the touch form even if the script had it as a call. Its arguments
    // must be the int, float, float tuple, or std::get throws.
    if (const char* phase = touchPhase(event.call.name())) {
        auto [id, x, y] = std::get<std::tuple<int, float, float>>(event.call.arguments);
        return head + "\"touch\":" + jsonQuoted(phase) + ",\"id\":" + std::to_string(id) + ",\"x\":" + exactFloat(x) +
               ",\"y\":" + exactFloat(y) + "}";
    }
    return head + "\"call\":" + callText(event.call) + "}";
}

std::string replyText(const HostReply& reply) {
    return "{\"on\":" + jsonQuoted(reply.command) + ",\"after\":" + std::to_string(reply.after) +
           ",\"call\":" + callText(reply.call) + "}";
}

std::string settingsText(const HostSettings& settings) {
    std::vector<std::string> members;
    if (settings.seed) members.push_back("\"seed\": " + std::to_string(*settings.seed));
    if (settings.frameStep) members.push_back("\"frame_step\": " + exactFloat(*settings.frameStep));
    auto text = [&](const char* name, const std::optional<std::string>& value) {
        if (value) members.push_back(jsonQuoted(name) + ": " + jsonQuoted(*value));
    };
    text("image_server", settings.imageServer);
    text("resource_root", settings.resourceRoot);
    text("writable_path", settings.writablePath);
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i) out += (i ? ", " : "") + members[i];
    return out + "}";
}

template <class Item, class Write>
void writeList(std::string& out, const char* name, const std::vector<Item>& items, Write write, bool last) {
    out += "  " + jsonQuoted(name) + ": [";
    // The comma goes before every item but the first, since JSON allows none after the last.
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n    " : "\n    ") + write(items[i]);
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

// A relative `path` as the reader of a script in `directory` finds it again.
std::string relativeTo(const std::filesystem::path& directory, const std::string& path) {
    if (std::filesystem::path(path).is_absolute()) return path;
    std::error_code error;
    // The path counts from the working directory. In /work, assets for a script in /work/scripts
    // becomes ../assets; names alone are compared, and symbolic links are not resolved.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    std::filesystem::path base = std::filesystem::absolute(directory.empty() ? "." : directory, error);
    if (error) return absolute.string();
    std::filesystem::path relative = absolute.lexically_normal().lexically_relative(base.lexically_normal());
    return relative.empty() ? absolute.string() : relative.string();
}

std::string failure(const std::string& path) { return "cannot write " + path + ": " + std::strerror(errno); }

}  // namespace

std::string writeHostScript(const HostScript& script) {
    std::string out = "{\n  \"settings\": " + settingsText(script.settings) + ",\n";
    writeList(out, "calls", script.calls, callText, false);
    // Without replies the input list closes the object, so it must drop its trailing comma.
    writeList(out, "input", script.input, eventText, script.replies.empty());
    if (!script.replies.empty()) writeList(out, "replies", script.replies, replyText, true);
    return out + "}\n";
}

void writeHostScriptFile(const HostScript& script, const std::string& path) {
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    HostScript placed = script;
    for (auto* setting : {&placed.settings.resourceRoot, &placed.settings.writablePath})
        if (*setting) **setting = relativeTo(directory, **setting);
    std::string text = writeHostScript(placed);

    // The temporary file lies beside the target so that rename can replace it in one step; a
    // failed write leaves an older script there as it was. The process id keeps two running
    // programs from sharing a temporary name.
    std::string temporary = path + ".part-" + std::to_string(getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) throw HostScriptWriteError(failure(path));
        file << text;
        // Buffered text may fail only when it is flushed, so the check follows the flush.
        file.flush();
        if (!file) {
            // The message is made first because remove may change errno.
            std::string problem = failure(path);
            std::filesystem::remove(temporary);
            throw HostScriptWriteError(problem);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary);
        throw HostScriptWriteError("cannot write " + path + ": " + error.message());
    }
}

}  // namespace desktop
