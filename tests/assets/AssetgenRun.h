// Runs the real assetgen program, as the build does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace asset_test {

struct AssetgenResult {
    int status = -1;  // the exit status
    std::string out;
    std::string err;
};

// assetgen ARGUMENTS..., its output kept in files under `scratch`.
AssetgenResult runAssetgen(const std::vector<std::string>& arguments, const std::filesystem::path& scratch);

}  // namespace asset_test
