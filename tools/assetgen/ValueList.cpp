/*
 * Turns text such as "7,1..3" into the sorted values 1, 2, 3, 7. Each item between commas is read
 * as a value or a range and checked, and the first bad one ends the parse with `error` set.
 */
#include "tools/assetgen/ValueList.h"

#include <algorithm>
#include <charconv>

namespace assetgen {

namespace {

std::optional<int> readValue(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so the comparison of ends turns down
    // "12x". Empty text is an error too, which rejects "1,,2" and a trailing comma.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kLargestFieldValue)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int>> parseValueList(std::string_view text, std::string& error) {
    std::vector<int> values;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        size_t dots = item.find("..");
        auto first = readValue(item.substr(0, dots));
        auto last = dots == std::string_view::npos ? first : readValue(item.substr(dots + 2));
        if (!first || !last) {
            error = "value list \"" + std::string(text) + "\" is not made of values 0 to " +
                    std::to_string(kLargestFieldValue) + " and ranges FIRST..LAST joined by commas";
            return std::nullopt;
        }
        // Checked before expanding, so a huge range never fills the vector. A range holds last -
        // first + 1 values, hence >=.
        if (*first > *last || static_cast<size_t>(*last - *first) >= kMostNamesPerLine) {
            error = "range \"" + std::string(item) + "\" must run upwards over at most " +
                    std::to_string(kMostNamesPerLine) + " values";
            return std::nullopt;
        }
        for (int value = *first; value <= *last; ++value) values.push_back(value);
        // Duplicates still count here, as they are dropped only after the loop.
        if (values.size() > kMostNamesPerLine) {
            error = "value list \"" + std::string(text) + "\" holds more than " + std::to_string(kMostNamesPerLine) +
                    " values";
            return std::nullopt;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // `unique` drops only equal neighbours, so the sort has to come first.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace assetgen
