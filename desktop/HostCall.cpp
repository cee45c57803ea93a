/*
 * Turns a JSON array into a typed call and carries it out. readHostCall finds the entry point by
 * name, and the type of its function then decides how many arguments are read and by which
 * readArgument overload. invoke visits the same function again and unpacks the stored tuple into
 * it. A wrong count or type is thrown as HostScriptError while reading, before the entry point is
 * called.
 */
#include "desktop/HostCall.h"

#include <utility>

#include "desktop/JsonText.h"
#include "desktop/JsonValues.h"

namespace desktop {

namespace {

// An entry point with a parameter of another type needs its own overload, because out binds by
// reference and does not convert.
bool readArgument(const picojson::value& value, int& out, std::string& got) { return readInt(value, out, got); }
bool readArgument(const picojson::value& value, float& out, std::string& got) { return readFloat(value, out, got); }
bool readArgument(const picojson::value& value, std::string& out, std::string& got) {
    return readText(value, out, got);
}
bool readArgument(const picojson::value& value, HostStringArray& out, std::string& got) {
    return readTexts(value, out, got);
}

std::string argumentCount(size_t count) {
    if (count == 0) return "no arguments";
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// The arguments of an entry point of kind F from the items after the name.
template <class F>
CallArguments readArguments(const picojson::array& items, const std::string& where, const char* expected) {
    using Arguments = typename ArgumentsOf<F>::type;
    constexpr size_t count = std::tuple_size_v<Arguments>;
    // The name takes the first item. readHostCall has already refused an empty array, so the
    // subtraction cannot wrap around.
    if (items.size() - 1 != count)
        throw HostScriptError(where + ": expected " + expected + ", got " + argumentCount(items.size() - 1));
    Arguments arguments;
    // The comma fold runs from left to right, so the first bad argument is the one reported:
    // ["nativeInit", 640, "x"] gives an error ending in "as argument 2". For an entry point
    // without parameters the fold is empty and readOne stays unused.
    [&]<size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] auto readOne = [&](auto& out, size_t index) {
            std::string got;
            if (readArgument(items[index + 1], out, got)) return;
            std::string position = count > 1 ? " as argument " + std::to_string(index + 1) : "";
            throw HostScriptError(where + ": expected " + expected + ", got " + got + position);
        };
        (readOne(std::get<I>(arguments), I), ...);
    }(std::make_index_sequence<count>());
    return arguments;
}

}  // namespace

HostCall readHostCall(const picojson::value& call, const std::string& where) {
    if (!call.is<picojson::array>())
        throw HostScriptError(where + ": expected a call [\"entry point\", arguments...], got " + describeJson(call));
    const picojson::array& items = call.get<picojson::array>();
    if (items.empty()) throw HostScriptError(where + ": expected a call [\"entry point\", arguments...], got an empty array");
    if (!items[0].is<std::string>())
        throw HostScriptError(where + ": expected the entry point's name first, got " + describeJson(items[0]));
    const std::string& name = items[0].get<std::string>();
    HostCall result;
    result.entryPoint = entry::find(name);
    if (!result.entryPoint) throw HostScriptError(where + ": unknown entry point " + jsonQuoted(name));
    const char* expected = entry::argumentDescription(result.entryPoint->function);
    // The visited function serves only for its type; it is not called here.
    std::visit(
        [&](auto function) {
            // The alternative is chosen by tuple type, so two kinds of entry point whose decayed
            // parameters agree would be ambiguous and not compile.
            result.arguments = readArguments<decltype(function)>(items, where + " " + name, expected);
        },
        result.entryPoint->function);
    return result;
}

void invoke(const HostCall& call) {
    std::visit(
        [&](auto function) {
            using Arguments = typename ArgumentsOf<decltype(function)>::type;
            // The tuple type fits because readHostCall sets both members from one entry point.
            // With the arguments of another kind, std::get throws std::bad_variant_access.
            std::apply(function, std::get<Arguments>(call.arguments));
        },
        call.entryPoint->function);
}

}  // namespace desktop
