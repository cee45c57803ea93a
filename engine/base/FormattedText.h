// printf-style formatting into a std::string of whatever length the result needs.
#pragma once

#include <cstdio>
#include <string>

namespace engine {

template <class... Args>
std::string formattedText(const char* format, Args... args) {
    // Most texts are short: one pass into a buffer on the stack, a second
    // only for a longer one.
    char buffer[128];
    int length = std::snprintf(buffer, sizeof buffer, format, args...);
    if (length <= 0) return "";
    if (static_cast<size_t>(length) < sizeof buffer) return std::string(buffer, static_cast<size_t>(length));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace engine
