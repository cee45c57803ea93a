// Writing JSON text: quoted strings that keep UTF-8 as it is, and an ordered
// writer for objects whose key order must not change from run to run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// `text` as a JSON string literal. Quotes, backslashes and control characters
// are escaped; valid UTF-8 is kept as it is and each byte that is not part of
// a valid UTF-8 sequence becomes U+FFFD, so the result is always valid JSON.
std::string jsonQuoted(std::string_view text);

// A float as a JSON number in its shortest exact form ("10", "0.0166667").
// JSON has no infinities or NaN: those are written as the strings "inf",
// "-inf" and "nan".
std::string jsonFloat(float value);

// Builds JSON text with members in the order they are written. Pretty output
// puts each member and element on its own line, indented by two spaces.
class JsonWriter {
public:
    explicit JsonWriter(bool pretty) : _pretty(pretty) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the object being written.
    void key(std::string_view name);
    void string(std::string_view text);
    void integer(long long value);
    void number(float value);
    void boolean(bool value);
    void null();

    const std::string& text() const { return _text; }

private:
    struct Level {
        bool object;
        int members;
    };
    void beforeValue();
    void open(char bracket, bool object);
    void close(char bracket);
    void newline();

    bool _pretty;
    bool _afterKey = false;
    std::string _text;
    std::vector<Level> _levels;
};

}  // namespace desktop
