// Asset names with printf fields: "baku_%02d_%02d.png" names fifteen files,
// "%s/voice/vc_%05d_%01d.mp3" a family of downloads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace assetgen {

struct NameField {
    char conversion = 'd';  // 'd' a decimal number, 's' any text
    bool zeroPadded = false;
    int width = 0;

    bool operator==(const NameField&) const = default;
};

using NameToken = std::variant<char, NameField>;

// Which printf fields a name may hold.
enum class FieldSyntax {
    Numbers,         // files the pack holds: %d and %0Nd
    NumbersAndText,  // names of downloads: also %s and %Nd
    AsCodeWritesIt,  // a name as the code spells it: %[0][N]d, i, u or s; any other % is plain text
};

class NamePattern {
public:
    NamePattern() = default;

    // Null with `error` set when `text` holds a field that `syntax` does not allow.
    static std::optional<NamePattern> parse(std::string_view text, FieldSyntax syntax, std::string& error);

    const std::string& text() const { return _text; }
    const std::vector<NameToken>& tokens() const { return _tokens; }
    size_t fieldCount() const;
    // The name with its number fields replaced by `values`, in order, printf style.
    std::string format(const std::vector<int>& values) const;

private:
    std::string _text;
    std::vector<NameToken> _tokens;
};

// One number as the field writes it ("%03d" and 7 give "007").
std::string formatField(const NameField& field, int value);

}  // namespace assetgen
