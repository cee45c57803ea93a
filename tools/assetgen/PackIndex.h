// The list of files the last run put in the pack ("assetgen.index" in the
// pack's folder), so that files no manifest declares any more are removed.
// It is rewritten on every run and serves the build as the pack's time stamp.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

constexpr const char* kPackIndexName = "assetgen.index";

// The names the index lists; none when there is no index yet.
std::vector<std::string> readPackIndex(const std::filesystem::path& packFolder);
// Throws GenerationError when the index cannot be written.
void writePackIndex(const std::filesystem::path& packFolder, const std::vector<std::string>& names);

}  // namespace assetgen
