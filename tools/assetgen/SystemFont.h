// The installed Japanese font that the pack's fonts map to and that labels
// the pictures.
#pragma once

#include <filesystem>

namespace assetgen {

// The first installed candidate (IPA Gothic from fonts-ipafont-gothic, then
// the system's Japanese Gothic choice). Throws GenerationError naming the
// places looked at when none is installed.
std::filesystem::path findJapaneseFont();

}  // namespace assetgen
