/*
 * Splits a file name into tokens, one per literal character or printf-style field, and prints it
 * again with numbers filled in. parse offers each '%' to readField, which knows the common
 * grammar, and then to allowed, which applies the limits of the chosen syntax. format and
 * fieldCount work from the resulting tokens, with formatField giving the padded text of a single
 * value.
 */
#include "tools/assetgen/NamePattern.h"

#include <cctype>

namespace assetgen {

namespace {

// Widths beyond this are no file name anyone writes.
constexpr int kWidestField = 9;

struct FieldRead {
    NameField field;
    size_t length = 0;  // characters from the '%' to the conversion, inclusive
};

// Reads "%[0][N]c" at the start of `text` (text[0] is '%').
std::optional<FieldRead> readField(std::string_view text) {
    FieldRead read;
    size_t at = 1;
    // The first 0 is the padding flag and not part of the width: "%02d" gives zero padding, width
    // 2 and length 4.
    if (at < text.size() && text[at] == '0') {
        read.field.zeroPadded = true;
        ++at;
    }
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        read.field.width = read.field.width * 10 + (text[at] - '0');
        // Tested after each digit, so a long run of digits cannot overflow the int.
        if (read.field.width > kWidestField) return std::nullopt;
        ++at;
    }
    if (at >= text.size()) return std::nullopt;
    char conversion = text[at];
    // Folds i and u into d, so "%02u" and "%02d" give the same field.
    if (conversion == 'i' || conversion == 'u') conversion = 'd';
    if (conversion != 'd' && conversion != 's') return std::nullopt;
    if (conversion == 's' && read.field.zeroPadded) return std::nullopt;
    read.field.conversion = conversion;
    read.length = at + 1;
    return read;
}

bool allowed(const NameField& field, FieldSyntax syntax) {
    switch (syntax) {
        case FieldSyntax::Numbers:
            // A width needs the 0 here: "%3d" would pad with spaces and put them in a file name.
            return field.conversion == 'd' && (field.width == 0 || field.zeroPadded);
        case FieldSyntax::NumbersAndText:
            return field.conversion == 's' ? field.width == 0 : true;
        case FieldSyntax::AsCodeWritesIt:
            return true;
    }
    return false;
}

const char* allowedFieldsText(FieldSyntax syntax) {
    return syntax == FieldSyntax::Numbers ? "pack files may use %d and %0Nd (N up to 9)"
                                          : "download names may use %s, %d, %Nd and %0Nd (N up to 9)";
}

}  // namespace

std::optional<NamePattern> NamePattern::parse(std::string_view text, FieldSyntax syntax, std::string& error) {
    NamePattern pattern;
    pattern._text = std::string(text);
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '%') {
            pattern._tokens.emplace_back(text[at++]);
            continue;
        }
        // Only this syntax has the printf escape; it makes one literal '%'.
        if (syntax == FieldSyntax::AsCodeWritesIt && text.substr(at, 2) == "%%") {
            pattern._tokens.emplace_back('%');
            at += 2;
            continue;
        }
        auto read = readField(text.substr(at));
        if (read && allowed(read->field, syntax)) {
            pattern._tokens.emplace_back(read->field);
            at += read->length;
            continue;
        }
        // Keeps a '%' that starts no field as plain text, so parsing with this syntax never fails.
        if (syntax == FieldSyntax::AsCodeWritesIt) {
            pattern._tokens.emplace_back(text[at++]);
            continue;
        }
        error = "unsupported field in \"" + std::string(text) + "\" at \"" + std::string(text.substr(at, 4)) +
                "\": " + allowedFieldsText(syntax);
        return std::nullopt;
    }
    return pattern;
}

size_t NamePattern::fieldCount() const {
    size_t count = 0;
    for (const NameToken& token : _tokens) count += std::holds_alternative<NameField>(token);
    return count;
}

std::string NamePattern::format(const std::vector<int>& values) const {
    std::string name;
    // Fields take values in order. Too few make at() throw std::out_of_range, and extra ones are
    // ignored.
    size_t next = 0;
    for (const NameToken& token : _tokens) {
        if (const char* literal = std::get_if<char>(&token))
            name += *literal;
        else
            name += formatField(std::get<NameField>(token), values.at(next++));
    }
    return name;
}

std::string formatField(const NameField& field, int value) {
    // The width is a minimum: 7 at width 3 with zero padding gives 007, while 1234 stays whole.
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < field.width)
        digits.insert(0, static_cast<size_t>(field.width) - digits.size(), field.zeroPadded ? '0' : ' ');
    return digits;
}

}  // namespace assetgen
