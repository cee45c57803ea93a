// Brings the pack's folder up to date with the manifests.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/assetgen/PackAssets.h"

namespace assetgen {

struct PackSources {
    std::filesystem::path japaneseFont;        // copied for fonts; writes the pictures' labels
    std::filesystem::file_time_type toolTime;  // files older than the tool itself are made again
};

struct PackReport {
    int written = 0;
    int upToDate = 0;
    int removed = 0;
};

// Writes every file that is missing or older than the manifests declaring it,
// the tool or the font; removes the files of an earlier run that nothing
// declares any more; rewrites the index. Throws GenerationError.
PackReport buildPack(const std::vector<PackAsset>& assets, const std::filesystem::path& packFolder,
                     const PackSources& sources);

}  // namespace assetgen
