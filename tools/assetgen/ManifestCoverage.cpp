/*
 * Answers whether a used name fits some manifest line by matching two token sequences. isDeclared
 * parses the used name once, then a Matcher per entry walks both sequences from the front,
 * recursing on what remains. Literals must agree one by one, while a field may be met in several
 * ways, so a failed remainder sends the search back to the next choice.
 */
#include "tools/assetgen/ManifestCoverage.h"

#include <cctype>
#include <span>

namespace assetgen {

namespace {

using Tokens = std::span<const NameToken>;

bool isDigit(const NameToken& token) {
    const char* literal = std::get_if<char>(&token);
    return literal && std::isdigit(static_cast<unsigned char>(*literal));
}

bool startsWithText(Tokens used, const std::string& text) {
    if (used.size() < text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* literal = std::get_if<char>(&used[i]);
        if (!literal || *literal != text[i]) return false;
    }
    return true;
}

class Matcher {
public:
    explicit Matcher(const ManifestEntry& entry) : _entry(entry) {}

    // fieldIndex counts the declared fields already passed and picks the value list for the next
    // one. Both sequences must run out together.
    bool matches(Tokens declared, Tokens used, size_t fieldIndex) const {
        if (declared.empty()) return used.empty();
        if (const char* literal = std::get_if<char>(&declared[0])) {
            const char* usedLiteral = used.empty() ? nullptr : std::get_if<char>(&used[0]);
            return usedLiteral && *usedLiteral == *literal && matches(declared.subspan(1), used.subspan(1), fieldIndex);
        }
        const NameField& field = std::get<NameField>(declared[0]);
        Tokens declaredRest = declared.subspan(1);
        // Branches before fieldValues is read, since the manifest reader leaves that empty for
        // remote entries.
        if (_entry.kind == AssetKind::Remote) return matchesRemoteField(field, declaredRest, used, fieldIndex);
        if (!used.empty() && used[0] == declared[0] && matches(declaredRest, used.subspan(1), fieldIndex + 1))
            return true;
        // Tries each declared value as it would be printed: value 3 in %02d must meet the
        // characters 03.
        for (int value : _entry.fieldValues[fieldIndex]) {
            std::string text = formatField(field, value);
            if (startsWithText(used, text) && matches(declaredRest, used.subspan(text.size()), fieldIndex + 1))
                return true;
        }
        return false;
    }

private:
    bool matchesRemoteField(const NameField& field, Tokens declaredRest, Tokens used, size_t fieldIndex) const {
        // Starts at one token, so a field never stands for nothing, and grows while the rest fails
        // to match.
        for (size_t taken = 1; taken <= used.size(); ++taken) {
            Tokens part = used.first(taken);
            // A longer part keeps the tokens that already failed, so it cannot become a number.
            if (field.conversion == 'd' && !isNumber(part)) break;
            if (matches(declaredRest, used.subspan(taken), fieldIndex + 1)) return true;
        }
        return false;
    }

    // Digits only, or one number field of the code's own.
    static bool isNumber(Tokens part) {
        if (part.size() == 1 && std::holds_alternative<NameField>(part[0]))
            return std::get<NameField>(part[0]).conversion == 'd';
        for (const NameToken& token : part)
            if (!isDigit(token)) return false;
        return true;
    }

    const ManifestEntry& _entry;
};

}  // namespace

bool isDeclared(const std::vector<ManifestEntry>& entries, std::string_view usedName) {
    std::string ignored;
    auto used = NamePattern::parse(usedName, FieldSyntax::AsCodeWritesIt, ignored);
    if (!used) return false;
    for (const ManifestEntry& entry : entries)
        if (Matcher(entry).matches(entry.name.tokens(), used->tokens(), 0)) return true;
    return false;
}

}  // namespace assetgen
