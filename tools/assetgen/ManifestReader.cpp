/*
 * Turns manifest text into entries, line by line. Each line is cut into words, the first word
 * picks a KindRule, and readEntry checks the name, word count, value lists and remaining items in
 * that order, stopping at the first fault. Helpers return an empty optional and fill the shared
 * error string, which parseManifest pairs with the line number, so one bad line gives one problem
 * and reading goes on. The words are views into the text, which must outlive them.
 */
#include "tools/assetgen/ManifestReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>

#include "tools/assetgen/FileNames.h"
#include "tools/assetgen/ValueList.h"

namespace assetgen {

namespace {

constexpr int kLargestSide = 4096;
constexpr double kLongestSound = 60;
constexpr double kLowestTone = 20;
constexpr double kHighestTone = 20000;

// One row of the table that drives readEntry and readName. A new kind also needs its keyword in
// the unknown-entry message and, if items follow its fields, a branch in readEntry.
struct KindRule {
    std::string_view keyword;
    AssetKind kind;
    FieldSyntax syntax;
    std::vector<std::string_view> extensions;
    bool valueListsFollowName;  // one per number field of the name
    size_t itemsAfterFields;    // words after the name and its value lists
    std::string_view layout;    // the line's layout, for error messages
};

const std::vector<KindRule>& kindRules() {
    static const std::vector<KindRule> rules = {
        {"picture", AssetKind::Picture, FieldSyntax::Numbers, {".png", ".jpg", ".jpeg"}, true, 3,
         "picture NAME [VALUES...] WIDTHxHEIGHT COLOUR SHAPE"},
        {"sound", AssetKind::Sound, FieldSyntax::Numbers, {".wav", ".ogg", ".mp3"}, true, 2,
         "sound NAME [VALUES...] SECONDS HZ"},
        {"font", AssetKind::Font, FieldSyntax::Numbers, {".ttf"}, false, 0, "font NAME"},
        {"remote", AssetKind::Remote, FieldSyntax::NumbersAndText,
         {".png", ".jpg", ".jpeg", ".ttf", ".wav", ".ogg", ".mp3"}, false, 0, "remote NAME"},
    };
    return rules;
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string text;
    for (std::string_view word : words) {
        if (!text.empty()) text += ", ";
        text += word;
    }
    return text;
}

// Any whitespace splits words, including the carriage return of a CRLF line ending, which
// therefore never sticks to the last word.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
        size_t end = at;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        // Only trailing whitespace was left.
        if (end == at) break;
        std::string_view word = line.substr(at, end - at);
        // A '#' glued to other characters starts a comment only as the first word, because colours
        // are written that way: "picture a.png 8x8 #ff0000 rect # note" gives five words.
        if (word == "#" || (words.empty() && word.starts_with('#'))) break;
        words.push_back(word);
        at = end;
    }
    return words;
}

// Why `name` cannot be a path inside the pack, or empty when it can.
std::string pathProblem(std::string_view name) {
    if (name.starts_with('/')) return "name \"" + std::string(name) + "\" must be relative to the pack";
    if (name.find('\\') != std::string_view::npos)
        return "name \"" + std::string(name) + "\" must separate folders with '/'";
    std::stringstream parts{std::string(name)};
    std::string part;
    // Splitting "a//b.png" gives a, an empty part and b.png, so doubled slashes are caught here.
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..")
            return "name \"" + std::string(name) + "\" must not hold empty, \".\" or \"..\" folder parts";
    // Needs its own check because getline yields no empty part after a final '/'.
    if (name.ends_with('/')) return "name \"" + std::string(name) + "\" must name a file, not a folder";
    return {};
}

// The whole text must be the number: "12px", a leading '+' and a value too large for the type all
// give an empty result.
template <typename Number>
std::optional<Number> readNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<PictureLook> readLook(std::span<const std::string_view> items, std::string& error) {
    PictureLook look;
    std::string_view size = items[0];
    size_t cross = size.find('x');
    auto width = readNumber<int>(size.substr(0, cross));
    // Without an 'x' the width covers the whole text, so the height is left empty to signal the
    // fault. "64x32x1" fails too, as "32x1" is no number.
    auto height = cross == std::string_view::npos ? std::nullopt : readNumber<int>(size.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargestSide || *height > kLargestSide) {
        error = "size \"" + std::string(size) + "\" is not WIDTHxHEIGHT with sides 1 to " +
                std::to_string(kLargestSide);
        return std::nullopt;
    }
    look.width = *width;
    look.height = *height;
    auto colour = parseColour(items[1]);
    if (!colour) {
        error = "unknown colour \"" + std::string(items[1]) + "\" (use #RRGGBB, #RRGGBBAA or one of " +
                colourNames() + ")";
        return std::nullopt;
    }
    look.colour = *colour;
    auto shape = parseShape(items[2]);
    if (!shape) {
        error = "unknown shape \"" + std::string(items[2]) + "\" (shapes: " + shapeNames() + ")";
        return std::nullopt;
    }
    look.shape = *shape;
    return look;
}

std::optional<Tone> readTone(std::span<const std::string_view> items, std::string& error) {
    auto seconds = readNumber<double>(items[0]);
    // Written as a negated range so that "nan", which from_chars can read as a double, is refused:
    // its comparisons are all false.
    if (!seconds || !(*seconds > 0 && *seconds <= kLongestSound)) {
        error = "length \"" + std::string(items[0]) + "\" is not a number of seconds above 0 and up to " +
                std::to_string(int(kLongestSound));
        return std::nullopt;
    }
    auto hz = readNumber<double>(items[1]);
    if (!hz || !(*hz >= kLowestTone && *hz <= kHighestTone)) {
        error = "pitch \"" + std::string(items[1]) + "\" is not a frequency from " + std::to_string(int(kLowestTone)) +
                " to " + std::to_string(int(kHighestTone)) + " Hz";
        return std::nullopt;
    }
    return Tone{*seconds, *hz};
}

std::optional<NamePattern> readName(const KindRule& rule, std::string_view name, std::string& error) {
    // pathProblem's answer goes straight into error, so a good path also clears it.
    if (error = pathProblem(name); !error.empty()) return std::nullopt;
    if (!hasExtension(name, rule.extensions)) {
        error = "name \"" + std::string(name) + "\" of a " + std::string(rule.keyword) + " must end in one of " +
                joined(rule.extensions);
        return std::nullopt;
    }
    auto pattern = NamePattern::parse(name, rule.syntax, error);
    if (pattern && rule.kind == AssetKind::Font && pattern->fieldCount() != 0) {
        error = "font name \"" + std::string(name) + "\" must be one file, without fields";
        return std::nullopt;
    }
    return pattern;
}

std::optional<std::vector<std::vector<int>>> readFieldValues(std::span<const std::string_view> lists,
                                                             std::string& error) {
    std::vector<std::vector<int>> fieldValues;
    size_t names = 1;
    for (std::string_view list : lists) {
        auto values = parseValueList(list, error);
        if (!values) return std::nullopt;
        // The number of names is the product of the list lengths: lists of 10 and 20 values make
        // 200. Testing it after each list stops before later lists can multiply it further.
        names *= values->size();
        if (names > kMostNamesPerLine) {
            error = "the value lists declare more than " + std::to_string(kMostNamesPerLine) + " names";
            return std::nullopt;
        }
        fieldValues.push_back(std::move(*values));
    }
    return fieldValues;
}

// The entry on one line of words, or null with `error` set.
std::optional<ManifestEntry> readEntry(std::span<const std::string_view> words, std::string& error) {
    const auto& rules = kindRules();
    // words must not be empty; parseManifest skips lines without words.
    auto rule = std::find_if(rules.begin(), rules.end(), [&](const KindRule& r) { return r.keyword == words[0]; });
    if (rule == rules.end()) {
        error = "unknown entry \"" + std::string(words[0]) + "\" (entries: picture, sound, font, remote)";
        return std::nullopt;
    }
    if (words.size() < 2) {
        error = "missing name: expected \"" + std::string(rule->layout) + "\"";
        return std::nullopt;
    }
    auto name = readName(*rule, words[1], error);
    if (!name) return std::nullopt;

    // Only kinds with value lists take one per field. A remote name may have fields, but no lists
    // follow it, and its fieldValues stay empty.
    const size_t valueLists = rule->valueListsFollowName ? name->fieldCount() : 0;
    // readLook and readTone index their items without checking, so the count has to be exact
    // before they run. A picture name with two fields needs 2 + 2 + 3 = 7 words.
    if (words.size() != 2 + valueLists + rule->itemsAfterFields) {
        error = "expected \"" + std::string(rule->layout) + "\"";
        if (valueLists > 0)
            error += " with " + std::to_string(valueLists) + " value list(s) for the fields of the name";
        error += ", got " + std::to_string(words.size() - 1) + " word(s) after \"" + std::string(words[0]) + "\"";
        return std::nullopt;
    }
    auto fieldValues = readFieldValues(words.subspan(2, valueLists), error);
    if (!fieldValues) return std::nullopt;

    // The location stays blank here because only parseManifest knows the label and line.
    ManifestEntry entry{rule->kind, std::move(*name), std::move(*fieldValues), {}, {}, {}};
    std::span<const std::string_view> rest = words.subspan(2 + valueLists);
    if (rule->kind == AssetKind::Picture) {
        auto look = readLook(rest, error);
        if (!look) return std::nullopt;
        entry.picture = *look;
    } else if (rule->kind == AssetKind::Sound) {
        auto tone = readTone(rest, error);
        if (!tone) return std::nullopt;
        entry.tone = *tone;
    }
    return entry;
}

}  // namespace

std::vector<ManifestEntry> parseManifest(std::string_view text, const std::string& fileLabel, Diagnostics& problems) {
    std::vector<ManifestEntry> entries;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        // The last line may lack a newline; then end is npos and at jumps to the end of the text,
        // which ends the loop.
        size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before blank and comment lines are skipped, so numbers match the file.
        ++lineNumber;
        std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) continue;
        std::string error;
        if (auto entry = readEntry(words, error)) {
            entry->where = {fileLabel, lineNumber};
            entries.push_back(std::move(*entry));
        } else {
            problems.push_back({{fileLabel, lineNumber}, error});
        }
    }
    return entries;
}

std::vector<ManifestEntry> readManifestFile(const std::filesystem::path& path, Diagnostics& problems) {
    std::error_code error;
    std::ifstream file;
    // Only a regular file is opened; a folder or missing path leaves the stream closed and the
    // text empty.
    if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Tells an unreadable file from an empty one, which is valid and yields no entries.
    if (!file.is_open() || file.bad()) {
        Diagnostic problem;
        problem.where.file = path.string();
        problem.message = "cannot read the manifest (no such file, or not a readable file)";
        problems.push_back(std::move(problem));
        return {};
    }
    return parseManifest(text, path.string(), problems);
}

}  // namespace assetgen
