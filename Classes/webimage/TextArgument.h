// A text argument of the remote image classes that a caller may leave out
// (a null C string), as opposed to an empty text, which is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TextArgument {
public:
    TextArgument(const char* text) : _text(text ? std::optional<std::string_view>(text) : std::nullopt) {}
    TextArgument(const std::string& text) : _text(std::string_view(text)) {}

    bool missing() const { return !_text.has_value(); }
    // The text; empty when missing.
    std::string_view view() const { return _text.value_or(std::string_view()); }
    std::string str() const { return std::string(view()); }

private:
    std::optional<std::string_view> _text;
};

// Sends "Assert error" to the host naming the source file, the operation and
// the line, and answers false, when the text is missing; true otherwise.
bool isTextGiven(const TextArgument& text, const char* sourceFile, const char* operation, int line);

// The check at the place of the call.
#define WEBIMAGE_TEXT_GIVEN(text) isTextGiven((text), __FILE__, __func__, __LINE__)
