// File name checks shared by the manifest reader and the writers.
#pragma once

#include <span>
#include <string_view>

namespace assetgen {

// Whether the file part of `name` has a stem and ends in one of `extensions`
// (lower case, with the dot), ignoring case.
bool hasExtension(std::string_view name, std::span<const std::string_view> extensions);

}  // namespace assetgen
