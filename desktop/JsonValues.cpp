/*
 * Converts picojson values to the host's types, checking kind and range before any narrowing. A
 * failure is described in words through `got`, leaving the caller to add the place and throw.
 */
#include "desktop/JsonValues.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace desktop {

namespace {

std::string shortest(double number) {
    // The shortest form of a double takes at most 24 characters, so the buffer suffices.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string describeJson(const picojson::value& value) {
    if (value.is<picojson::null>()) return "null";
    if (value.is<bool>()) return "a boolean";
    if (value.is<double>()) return "a number";
    if (value.is<std::string>()) return "a string";
    if (value.is<picojson::array>()) return "an array";
    return "an object";
}

bool readInt(const picojson::value& value, int& out, std::string& got) {
    if (!value.is<double>()) {
        got = describeJson(value);
        return false;
    }
    double number = value.get<double>();
    // 10.0 passes as 10, while 2.5 is refused instead of rounded.
    if (std::trunc(number) != number) {
        got = shortest(number) + ", which is not a whole number";
        return false;
    }
    // Must come before the cast, since converting an out-of-range double to int is undefined.
    // 2147483648 is refused, 2147483647 accepted.
    if (number < double(INT32_MIN) || number > double(INT32_MAX)) {
        got = shortest(number) + ", which is outside the 32-bit integer range";
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool readFloat(const picojson::value& value, float& out, std::string& got) {
    if (!value.is<double>()) {
        got = describeJson(value);
        return false;
    }
    double number = value.get<double>();
    // Compared as doubles, before narrowing: 1e39 is refused. A value that merely needs more
    // precision, such as 0.1, is accepted and rounded.
    if (std::fabs(number) > double(FLT_MAX)) {
        got = shortest(number) + ", which is outside the float range";
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool readText(const picojson::value& value, std::string& out, std::string& got) {
    if (!value.is<std::string>()) {
        got = describeJson(value);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool readTexts(const picojson::value& value, HostStringArray& out, std::string& got) {
    if (!value.is<picojson::array>()) {
        got = describeJson(value);
        return false;
    }
    const picojson::array& items = value.get<picojson::array>();
    // Filled separately and moved to `out` only at the end, so a bad element leaves `out`
    // untouched. For ["a", null, 3] the error reads "an array with a number at index 2".
    HostStringArray texts;
    texts.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].is<std::string>()) {
            texts.emplace_back(items[i].get<std::string>());
        } else if (items[i].is<picojson::null>()) {
            texts.emplace_back(std::nullopt);
        } else {
            got = "an array with " + describeJson(items[i]) + " at index " + std::to_string(i);
            return false;
        }
    }
    out = std::move(texts);
    return true;
}

}  // namespace desktop
