/*
 * Finds a Japanese font by testing fixed paths in turn, so the order of the list is the order of
 * preference.
 */
#include "tools/assetgen/SystemFont.h"

#include <array>
#include <string>

#include "tools/assetgen/GenerationError.h"

namespace assetgen {

namespace {

// TrueType outlines only: the file is copied under a ".ttf" name.
constexpr std::array<const char*, 2> kCandidates = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

}  // namespace

std::filesystem::path findJapaneseFont() {
    std::string looked;
    for (const char* candidate : kCandidates) {
        std::error_code error;
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing, and the search moves on to the next one.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        looked += std::string(looked.empty() ? "" : ", ") + candidate;
    }
    throw GenerationError("no Japanese font is installed (looked at " + looked +
                          "); install the package fonts-ipafont-gothic");
}

}  // namespace assetgen
