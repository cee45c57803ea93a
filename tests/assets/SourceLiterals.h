// The string literals of C++ source text, for the check that every asset name
// the code spells is declared in a manifest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace asset_test {

struct SourceLiteral {
    int line = 0;  // where the literal starts, from 1
    std::string text;

    bool operator==(const SourceLiteral&) const = default;
};

// Every string literal outside comments, raw strings included; \" and \\ are
// decoded, other escapes kept as written. Character literals and digit
// separators (1'000) are skipped.
std::vector<SourceLiteral> stringLiterals(std::string_view source);

// Whether a literal names an asset file: it ends in a picture, font or sound
// extension after a file name and holds no white space (messages do).
bool namesAnAsset(std::string_view literal);

}  // namespace asset_test
