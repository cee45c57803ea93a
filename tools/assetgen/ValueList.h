// The values a pattern name's number field takes: "1..5", "7", "1,3,7..9".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Largest value a field may take; larger ones are surely typing mistakes.
constexpr int kLargestFieldValue = 99999999;
// A pattern line is meant for a handful of frames or numbered files: it may
// declare at most this many names, and a value list may hold at most as many.
constexpr size_t kMostNamesPerLine = 10000;

// The values in ascending order without repeats; null with `error` set when
// `text` is not a comma-separated list of values and FIRST..LAST ranges.
std::optional<std::vector<int>> parseValueList(std::string_view text, std::string& error);

}  // namespace assetgen
