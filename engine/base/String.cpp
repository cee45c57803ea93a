/*
 * Builds autoreleased strings and converts their text to numbers and booleans on demand through
 * the C parsers.
 */
#include "engine/base/String.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

String* String::create(std::string text) {
    auto* s = new String(std::move(text));
    s->autorelease();
    return s;
}

int String::intValue() const {
    // strtol saturates instead of overflowing, unlike atoi.
    long v = std::strtol(_text.c_str(), nullptr, 10);
    // With a 64-bit long, "3000000000" parses in full and is cut to 2147483647 here.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float String::floatValue() const { return static_cast<float>(doubleValue()); }

double String::doubleValue() const { return std::strtod(_text.c_str(), nullptr); }

bool String::boolValue() const {
    if (_text == "true" || _text == "yes") return true;
    // "0.5" is true here although intValue gives 0.
    return doubleValue() != 0.0;
}

}  // namespace engine
