/*
 * Collects string literals in one pass from left to right, without a full C++ lexer. Each step
 * looks at the current character and consumes a whole comment, number, word or literal, so a quote
 * inside one of these is not taken for the start of a string. The steps share one position, one
 * line counter and the list of results. The test for asset names is separate and works on the text
 * of a single literal.
 */
#include "SourceLiterals.h"

#include <array>
#include <cctype>

#include "tools/assetgen/FileNames.h"

namespace asset_test {

namespace {

constexpr std::array<std::string_view, 7> kAssetExtensions = {".png", ".jpg", ".jpeg", ".ttf", ".wav", ".mp3", ".ogg"};

// The cast is needed because isalnum is undefined for negative values, which bytes above 127 are
// where char is signed.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Numbers run on through digit separators and suffixes: 1'000'000, 0x1Fu, 1.5e-3f.
bool continuesNumber(char previous, char c) {
    if (isIdentifierChar(c) || c == '.' || c == '\'') return true;
    // A sign belongs to the number only right after an exponent letter: 1.5e-3f is one number,
    // whereas 1-2 stops before the minus.
    return (c == '+' || c == '-') && std::string_view("eEpP").find(previous) != std::string_view::npos;
}

bool isRawPrefix(std::string_view word) {
    return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

class Scanner {
public:
    explicit Scanner(std::string_view source) : _s(source) {}

    // The loop ends because each step moves the position forward by at least one character.
    std::vector<SourceLiteral> run() {
        while (_at < _s.size()) step();
        return std::move(_found);
    }

private:
    void step() {
        char c = _s[_at];
        if (c == '\n') {
            ++_line;
            ++_at;
        } else if (_s.substr(_at, 2) == "//") {
            while (_at < _s.size() && _s[_at] != '\n') ++_at;
        } else if (_s.substr(_at, 2) == "/*") {
            skipPast("*/", _at + 2);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Numbers are tested before words because digits are identifier characters too. As a
            // word, 1'000 would end at the separator, which would then open a character literal.
            ++_at;
            while (_at < _s.size() && continuesNumber(_s[_at - 1], _s[_at])) ++_at;
        } else if (isIdentifierChar(c)) {
            size_t start = _at;
            while (_at < _s.size() && isIdentifierChar(_s[_at])) ++_at;
            // Only raw prefixes need care here. After u8 or L the position is left on the quote,
            // and the next step reads an ordinary literal.
            if (_at < _s.size() && _s[_at] == '"' && isRawPrefix(_s.substr(start, _at - start))) rawString();
        } else if (c == '"') {
            quoted('"');
        } else if (c == '\'') {
            quoted('\'');
        } else {
            ++_at;
        }
    }

    // Moves past `end`, counting lines, from `from`; to the end when it never comes.
    void skipPast(std::string_view end, size_t from) {
        size_t found = _s.find(end, from);
        size_t stop = found == std::string_view::npos ? _s.size() : found + end.size();
        for (; _at < stop; ++_at)
            if (_s[_at] == '\n') ++_line;
    }

    void quoted(char quote) {
        SourceLiteral literal{_line, {}};
        ++_at;
        // Stops before a line break, so an unclosed quote spoils no more than its own line and the
        // next step counts the break.
        while (_at < _s.size() && _s[_at] != quote && _s[_at] != '\n') {
            if (_s[_at] == '\\' && _at + 1 < _s.size()) {
                char escaped = _s[_at + 1];
                if (escaped != '"' && escaped != '\\' && escaped != '\'') literal.text += '\\';
                literal.text += escaped;
                _at += 2;
            } else {
                literal.text += _s[_at++];
            }
        }
        if (_at < _s.size() && _s[_at] == quote) ++_at;
        // Character literals are read just to get past them, so that '"' opens no string.
        if (quote == '"') _found.push_back(std::move(literal));
    }

    // At the '"' of R"delimiter( ... )delimiter".
    void rawString() {
        size_t open = _s.find('(', _at);
        if (open == std::string_view::npos) {
            _at = _s.size();
            return;
        }
        // For R"tag( the delimiter is tag and the closing text is )tag", so a plain )" inside the
        // string does not end it.
        std::string close = ")" + std::string(_s.substr(_at + 1, open - _at - 1)) + "\"";
        size_t end = _s.find(close, open);
        size_t stop = end == std::string_view::npos ? _s.size() : end;
        // Built before skipping, because skipPast advances the line counter and the literal must
        // carry the line it starts on.
        SourceLiteral literal{_line, std::string(_s.substr(open + 1, stop - open - 1))};
        skipPast(close, open);
        _found.push_back(std::move(literal));
    }

    std::string_view _s;
    size_t _at = 0;
    int _line = 1;
    std::vector<SourceLiteral> _found;
};

}  // namespace

std::vector<SourceLiteral> stringLiterals(std::string_view source) { return Scanner(source).run(); }

bool namesAnAsset(std::string_view literal) {
    for (char c : literal)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    return assetgen::hasExtension(literal, kAssetExtensions);
}

}  // namespace asset_test
