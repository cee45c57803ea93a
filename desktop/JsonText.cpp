/*
 * Escapes strings, formats floats and assembles JSON text piece by piece. JsonWriter keeps a stack
 * of open containers, and beforeValue() uses it to place commas and line breaks ahead of each key
 * or value. The caller must keep the order itself: a key before each value inside an object, and
 * an end for every begin.
 */
#include "desktop/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes
// there do not form one (overlong forms, surrogates and values past U+10FFFF
// included).
size_t utf8SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length;
    // Bounds for the second byte. Four lead bytes narrow them: E0 9F 80 is refused as overlong
    // because 9F is below A0, and ED A0 80 as a surrogate because A0 is above 9F.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string jsonQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = utf8SequenceLength(text, i);
            // Moves on by one byte only, so the text after a broken sequence survives: E3 81 41
            // gives two replacement characters and then "A".
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string jsonFloat(float value) {
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
    char buffer[32];
    // to_chars writes no terminator, so the end comes from the returned pointer. It also ignores
    // the locale, which keeps the decimal point a dot.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void JsonWriter::newline() {
    if (!_pretty) return;
    _text += '\n';
    _text.append(_levels.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
    // key() has already placed the comma and line break for this member, so its value follows
    // directly.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_levels.empty()) return;
    if (_levels.back().members++ > 0) _text += ',';
    newline();
}

void JsonWriter::open(char bracket, bool object) {
    beforeValue();
    _text += bracket;
    // Pushed after beforeValue(), so the container counts as a member of its parent and not of
    // itself.
    _levels.push_back({object, 0});
}

void JsonWriter::close(char bracket) {
    // Needs an open level. The level is popped before the line break so that the bracket lines up
    // with the parent's indentation; an empty container stays on one line as {} or [].
    bool hadMembers = _levels.back().members > 0;
    _levels.pop_back();
    if (hadMembers) newline();
    _text += bracket;
}

void JsonWriter::beginObject() { open('{', true); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('[', false); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::key(std::string_view name) {
    beforeValue();
    _text += jsonQuoted(name);
    _text += _pretty ? ": " : ":";
    _afterKey = true;
}

void JsonWriter::string(std::string_view text) {
    beforeValue();
    _text += jsonQuoted(text);
}

void JsonWriter::integer(long long value) {
    beforeValue();
    _text += std::to_string(value);
}

void JsonWriter::number(float value) {
    beforeValue();
    _text += jsonFloat(value);
}

void JsonWriter::boolean(bool value) {
    beforeValue();
    _text += value ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    _text += "null";
}

}  // namespace desktop
